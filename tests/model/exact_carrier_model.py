"""The general carrier model solved exactly, as the yardstick of the program's
solver: the same equations, written out independently here from their physics and
computed with mpmath at 20 significant digits or more, as many as the
balance needs (see solve), where no density underflows
(mpmath's exponents are unbounded) and F1/2 comes from the polylogarithm,
F1/2(eta) = -Li_3/2(-e^eta).

    python3 exact_carrier_model.py CASES.json

CASES.json holds {"fermiHalf": [eta, ...], "cases": [case, ...]}. For each
eta it first prints one line: ln F1/2(eta) and F-1/2(eta) / F1/2(eta), the
slope of ln F1/2. Each case is
    {"band": {"Eg0", "alpha", "beta", "Nc300", "Nv300", "ncExponent",
              "nvExponent", "boltzmann"},
     "statistics": "boltzmann" or "fermi-dirac",
     "donors": [[meV, density, g], ...], "acceptors": [[meV, density, g], ...],
     "temperatures": [T, ...]}
with energies in eV from the valence band edge and densities in cm^-3. For
each case and temperature in turn it prints one line: Ef n p ni Nd+ Na-
(eV, then cm^-3; Nd+ and Na- summed over the species), each to 20 digits.
A density far below the double range prints as it is (1.5e-5000).
"""

import json
import sys

import mpmath as mp

mp.mp.dps = 20


def fermi_dirac(order, eta):
    """The normalised complete Fermi-Dirac integral of order -1/2 or 1/2."""
    # Li_s(z) for z < -1 comes back as a complex number whose imaginary part
    # is rounding noise.
    return -mp.re(mp.polylog(mp.mpf(order) + 1, -mp.exp(eta)))


def occupancy(statistics, eta):
    """n / Nc for eta = (Ef - Ec)/kT, likewise p / Nv."""
    if statistics == "boltzmann":
        return mp.exp(eta)
    return fermi_dirac(mp.mpf(1) / 2, eta)


class Bands:
    def __init__(self, case, T):
        b = {k: mp.mpf(v) for k, v in case["band"].items()}
        T = mp.mpf(T)
        self.statistics = case["statistics"]
        self.kT = b["boltzmann"] * T
        self.Ec = b["Eg0"] - b["alpha"] * T * T / (T + b["beta"])
        self.Nc = b["Nc300"] * (T / 300) ** b["ncExponent"]
        self.Nv = b["Nv300"] * (T / 300) ** b["nvExponent"]
        self.donors = [(self.Ec - mp.mpf(meV) / 1000, mp.mpf(N), mp.mpf(g)) for meV, N, g in case["donors"]]
        self.acceptors = [(mp.mpf(meV) / 1000, mp.mpf(N), mp.mpf(g)) for meV, N, g in case["acceptors"]]

    def n(self, E):
        return self.Nc * occupancy(self.statistics, (E - self.Ec) / self.kT)

    def p(self, E):
        return self.Nv * occupancy(self.statistics, -E / self.kT)

    def ionised_donors(self, E):
        return mp.fsum(N / (1 + g * mp.exp((E - Ed) / self.kT)) for Ed, N, g in self.donors)

    def ionised_acceptors(self, E):
        return mp.fsum(N / (1 + g * mp.exp((Ea - E) / self.kT)) for Ea, N, g in self.acceptors)


def increasing_root(f, start, step, tolerance):
    """The root of an increasing function: a bracket grown from start in
    doubling steps, then Brent's method (inverse quadratic interpolation,
    secants and bisection, as in Numerical Recipes' zbrent) until the root
    is known to within tolerance."""
    a = b = start
    fa = fb = f(start)
    while fa > 0:
        a -= step
        step *= 2
        fa = f(a)
    while fb < 0:
        b += step
        step *= 2
        fb = f(b)
    c, fc = b, fb
    d = e = b - a
    for _ in range(500):
        if (fb > 0) == (fc > 0):
            c, fc = a, fa
            d = e = b - a
        if abs(fc) < abs(fb):
            a, b, c = b, c, b
            fa, fb, fc = fb, fc, fb
        half = (c - b) / 2
        if abs(half) <= tolerance / 2 or fb == 0:
            return b
        if abs(e) >= tolerance / 2 and abs(fa) > abs(fb):
            s = fb / fa
            if a == c:
                p, q = 2 * half * s, 1 - s
            else:
                q, r = fa / fc, fb / fc
                p = s * (2 * half * q * (q - r) - (b - a) * (r - 1))
                q = (q - 1) * (r - 1) * (s - 1)
            if p > 0:
                q = -q
            p = abs(p)
            if 2 * p < min(3 * half * q - abs(tolerance / 2 * q), abs(e * q)):
                e, d = d, p / q
            else:
                d = e = half
        else:
            d = e = half
        a, fa = b, fb
        b += d if abs(d) > tolerance / 2 else mp.sign(half) * tolerance / 2
        fb = f(b)
    return b


def solve(case, T):
    """The results at T, at a precision that resolves the balance. Ionised
    donors and acceptors can cancel to far more digits than the small terms
    that then decide the Fermi level (Nd = Na): the root is solved anew
    with more digits until the balance's largest term, against the change
    of the balance over kT at the root, leaves 15 digits to spare."""
    digits = 20
    while True:
        with mp.workdps(digits):
            bands = Bands(case, T)
            tolerance = mp.mpf(10) ** (3 - digits) * (1 + abs(bands.Ec))
            Ef = increasing_root(lambda E: log_balance(bands, E), bands.Ec / 2, bands.kT, tolerance)
            h = bands.kT * mp.mpf("1e-6")
            change = (balance(bands, Ef + h) - balance(bands, Ef - h)) / 2 * mp.mpf("1e6")
            n, p = bands.n(Ef), bands.p(Ef)
            largest = max(n + bands.ionised_acceptors(Ef), p + bands.ionised_donors(Ef))
            if change > 0:
                needed = mp.log10(largest / change) + 15
            else:
                # Lost in the rounding: every term of the balance rises with
                # Ef, the free carriers' by about themselves over kT.
                needed = mp.log10(largest / max(n, p)) + 25
            if needed <= digits:
                Ei = increasing_root(lambda E: mp.log(bands.n(E)) - mp.log(bands.p(E)), bands.Ec / 2, bands.kT,
                                     tolerance)
                return [Ef, n, p, bands.n(Ei), bands.ionised_donors(Ef), bands.ionised_acceptors(Ef)]
        digits = int(needed) + 10


def balance(bands, E):
    """Negative charge less positive charge at the Fermi level E."""
    return bands.n(E) + bands.ionised_acceptors(E) - bands.p(E) - bands.ionised_donors(E)


def log_balance(bands, E):
    """The balance as ln(negative) - ln(positive): the same sign, and a
    function that regula falsi handles over many decades."""
    return mp.log(bands.n(E) + bands.ionised_acceptors(E)) - mp.log(bands.p(E) + bands.ionised_donors(E))


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        given = json.load(f)
    for eta in given.get("fermiHalf", []):
        half = fermi_dirac(mp.mpf(1) / 2, mp.mpf(eta))
        minus_half = fermi_dirac(-mp.mpf(1) / 2, mp.mpf(eta))
        print(" ".join(mp.nstr(v, 20, min_fixed=1, max_fixed=0) for v in (mp.log(half), minus_half / half)))
    for case in given["cases"]:
        for T in case["temperatures"]:
            print(" ".join(mp.nstr(v, 20, min_fixed=1, max_fixed=0) for v in solve(case, T)), flush=True)


if __name__ == "__main__":
    main()
