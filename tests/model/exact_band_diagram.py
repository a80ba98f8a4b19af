"""The band diagram solved exactly, as the yardstick of the program's: for
each configuration and temperature, the Fermi level of
exact_carrier_model.py (mpmath, as many digits as the balance needs) and at
it the band edge Ec, the intrinsic level Ei, each species' level and the
fraction of each species that is ionised, written out independently here from their
physics.

    python3 exact_band_diagram.py CASES.json

CASES.json holds {"cases": [case, ...]} as exact_carrier_model.py takes
them. For each case and temperature in turn it prints one line:
    Ef Ec Ei Ed_1 ... Ed_m Ea_1 ... Ea_k f_d1 ... f_dm f_a1 ... f_ak
(eV from the valence band edge, then the ionised fractions
Nd+/Nd = 1/(1 + g exp((Ef - Ed)/kT)) and Na-/Na = 1/(1 + g exp((Ea - Ef)/kT))),
each to 20 digits. A fraction far below the double range prints as it is
(1.5e-5000).
"""

import json
import sys

import mpmath as mp

from exact_carrier_model import Bands, increasing_root, solve


def diagram(case, T):
    Ef = solve(case, T)[0]
    with mp.workdps(40):
        bands = Bands(case, T)
        tolerance = mp.mpf(10) ** -35
        # The intrinsic level: n = p without doping.
        Ei = increasing_root(lambda E: mp.log(bands.n(E)) - mp.log(bands.p(E)), bands.Ec / 2, bands.kT, tolerance)
        donors = [1 / (1 + g * mp.exp((Ef - Ed) / bands.kT)) for Ed, _, g in bands.donors]
        acceptors = [1 / (1 + g * mp.exp((Ea - Ef) / bands.kT)) for Ea, _, g in bands.acceptors]
        levels = [Ed for Ed, _, _ in bands.donors] + [Ea for Ea, _, _ in bands.acceptors]
        return [Ef, bands.Ec, Ei] + levels + donors + acceptors


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        given = json.load(f)
    for case in given["cases"]:
        for T in case["temperatures"]:
            print(" ".join(mp.nstr(v, 20, min_fixed=1, max_fixed=0) for v in diagram(case, T)), flush=True)


if __name__ == "__main__":
    main()
