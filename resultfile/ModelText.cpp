/*
 * Writes a model configuration as "% key value" lines and reads such lines back into a
 * ModelConfiguration. On writing, numbers use their shortest text, and species and temperature
 * ranges become colon-joined fields. On reading, SplitLine splits each line, and the first line
 * must name the material. Each later line then goes to a ModelLineReader, which starts from that
 * material's configuration and applies donors, acceptors, statistics, temperatures and band keys.
 * An error on any line is rethrown by BadLine with that line quoted, and the finished
 * configuration is validated before it is returned.
 */
#include "resultfile/ModelText.h"

#include <array>
#include <cmath>
#include <limits>

#include "platform/TextToFloat.h"
#include "resultfile/CsvFile.h"

namespace qv {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The parts of a text between its colons.
std::vector<std::string_view> Fields(std::string_view text) {
    std::vector<std::string_view> fields;
    for (;;) {
        // There is always one more field than there are colons: "45:1e16" gives two fields, ""
        // gives one empty field, and "a::b" gives three with an empty middle.
        const std::size_t colon = text.find(':');
        fields.push_back(text.substr(0, colon));
        if (colon == std::string_view::npos) return fields;
        text.remove_prefix(colon + 1);
    }
}

// Always "." as the decimal separator, whatever the locale, matching the text the writer produces.
double Number(std::string_view text) { return TextToFloat(text, "."); }

std::string Quoted(std::string_view text) {
    std::string s;
    s.append("'").append(text).append("'");
    return s;
}

bool StartsWithLetter(std::string_view text) {
    // Leading spaces are skipped. A letter first means a dopant name; anything else, such as "-45"
    // or ".5", is read as a number.
    const std::size_t at = text.find_first_not_of(' ');
    if (at == std::string_view::npos) return false;
    const char c = text[at];
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A dopant's energy by its name in the material.
double DopantMeV(std::string_view name, const Material& material, bool donor) {
    const std::string_view kind = donor ? "ドナー" : "アクセプター";
    // Looked up by the material's id. An unknown name and a name of the other kind give different
    // errors.
    const Dopant* dopant = FindDopant(material.id, name);
    if (dopant == nullptr) {
        std::string message;
        message.append(Quoted(name)).append(" は ").append(material.name).append(" の").append(kind);
        message.append("の名前ではありません (準位を meV の数値で指定してください)");
        throw EModelTextError(message);
    }
    // A known name of the wrong kind, such as an acceptor on a donor line, is refused.
    if (dopant->donor != donor) {
        std::string message;
        message.append(name).append(" は").append(dopant->donor ? "ドナー" : "アクセプター").append("です");
        throw EModelTextError(message);
    }
    return dopant->meV;
}

// ---------------------------------------------------------------------------
// The model lines.

void AppendLine(std::string& out, std::string_view key, std::string_view value) {
    // For example, "% statistics boltzmann" followed by CR LF.
    out.append("% ").append(key).append(" ").append(value).append(kLineEnd);
}

// "% KEY VALUE": the key and the value of a model line, with any spaces or
// tabs around them.
struct KeyValue {
    std::string_view key;
    std::string_view value;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

KeyValue SplitLine(std::string_view line) {
    // Only a % in the very first position is accepted; blanks before it make the line invalid.
    if (!line.starts_with('%')) throw EModelTextError("% で始まっていません");
    const std::string_view rest = Trimmed(line.substr(1));
    std::size_t blank = 0;
    while (blank < rest.size() && !IsBlank(rest[blank])) ++blank;
    const KeyValue kv{rest.substr(0, blank), Trimmed(rest.substr(blank))};
    // A key with no value is refused.
    if (kv.key.empty() || kv.value.empty()) throw EModelTextError("「% 名前 値」の形ではありません");
    return kv;
}

// Applies one line after the material's to the configuration.
class ModelLineReader {
public:
    explicit ModelLineReader(const Material& material) : material_(material) {
        // Starting from ConfigurationFor the material, any key that is not given keeps that
        // configuration's value.
        config_ = ConfigurationFor(material.id);
    }

    void Apply(const KeyValue& kv) {
        // donor and acceptor may repeat, each adding one species in the order given; every other
        // key may appear only once.
        if (kv.key == "donor") {
            config_.donors.push_back(ParseSpecies(kv.value, material_, true));
            return;
        }
        if (kv.key == "acceptor") {
            config_.acceptors.push_back(ParseSpecies(kv.value, material_, false));
            return;
        }
        // A repeated key is refused before its value is looked at.
        Once(kv.key);
        if (kv.key == "statistics") {
            const std::optional<Statistics> statistics = StatisticsNamed(kv.value);
            if (!statistics) throw EModelTextError("boltzmann か fermi-dirac ではありません");
            config_.statistics = *statistics;
        } else if (kv.key == "temperatures") {
            config_.temperatures = ParseTemperatureRange(kv.value);
        } else {
            // The band keys come from kBandKeys, the same table ModelLinesBytes writes from, so
            // every written band key reads back.
            for (const BandKey& band : kBandKeys) {
                if (kv.key == band.key) {
                    config_.band.*band.field = Number(kv.value);
                    return;
                }
            }
            throw EModelTextError("知らない名前です");
        }
    }

    const ModelConfiguration& Configuration() const { return config_; }

private:
    void Once(std::string_view key) {
        for (std::string_view seen : seen_) {
            if (seen == key) throw EModelTextError("2 回あります");
        }
        seen_.push_back(key);
    }

    const Material& material_;
    ModelConfiguration config_;
    // material counts as seen from the start, so a later material line is refused as a repeat. The
    // views point into the caller's lines, which outlive the reader in ParseModelLines.
    std::vector<std::string_view> seen_{"material"};
};

// Never returns: it throws again with the whole line quoted ahead of the reason.
[[noreturn]] void BadLine(std::string_view line, std::string_view reason) {
    std::string message;
    message.append("モデルの行 ").append(Quoted(line)).append(" が読めません: ").append(reason);
    throw EModelTextError(message);
}

}  // namespace

std::string_view StatisticsName(Statistics statistics) {
    return statistics == Statistics::Boltzmann ? "boltzmann" : "fermi-dirac";
}

std::optional<Statistics> StatisticsNamed(std::string_view name) {
    // An exact, case-sensitive match on the names StatisticsName writes.
    for (const Statistics s : {Statistics::Boltzmann, Statistics::FermiDirac}) {
        if (name == StatisticsName(s)) return s;
    }
    return std::nullopt;
}

// "meV:density:degeneracy", the three-field form that ParseSpecies reads back.
std::string SpeciesText(const Species& species) {
    std::string text;
    AppendCsvNumber(text, species.meV);
    text += ':';
    AppendCsvNumber(text, species.density);
    text += ':';
    AppendCsvNumber(text, species.degeneracy);
    return text;
}

Species ParseSpecies(std::string_view text, const Material& material, bool donor) {
    const std::vector<std::string_view> fields = Fields(text);
    // Two or three fields. Without a third, the degeneracy stays whatever DonorOf or AcceptorOf
    // sets.
    if (fields.size() < 2 || fields.size() > 3) {
        throw EModelTextError("「準位:密度」か「準位:密度:縮退度」の形で指定してください");
    }
    const double meV =
        StartsWithLetter(fields[0]) ? DopantMeV(Trimmed(fields[0]), material, donor) : Number(fields[0]);
    Species species =
        donor ? DonorOf(material, meV, Number(fields[1])) : AcceptorOf(material, meV, Number(fields[1]));
    if (fields.size() == 3) species.degeneracy = Number(fields[2]);
    return species;
}

std::string TemperatureRangeText(const TemperatureRange& range) {
    std::string text;
    AppendCsvNumber(text, range.min);
    text += ':';
    AppendCsvNumber(text, range.max);
    text += ':';
    // The count is an int, so it is written in plain digits.
    text += std::to_string(range.count);
    return text;
}

TemperatureRange ParseTemperatureRange(std::string_view text) {
    const std::vector<std::string_view> fields = Fields(text);
    if (fields.size() != 3) throw EModelTextError("「最低温度:最高温度:点数」の形で指定してください");
    TemperatureRange range;
    range.min = Number(fields[0]);
    range.max = Number(fields[1]);
    const double count = Number(fields[2]);
    // Refuses fractions, NaN, infinities and anything beyond int's range: "100" gives 100, while
    // "2.5" or "1e10" is refused.
    if (!(count == std::trunc(count) && std::fabs(count) <= std::numeric_limits<int>::max())) {
        throw EModelTextError("点数 " + Quoted(fields[2]) + " は整数ではありません");
    }
    range.count = static_cast<int>(count);
    return range;
}

std::string ModelLinesBytes(const ModelConfiguration& config) {
    // A design configuration writes no lines, so its result file holds the table alone.
    if (IsDesignConfiguration(config)) return {};
    std::string out;
    // material comes first, as ParseModelLines requires; donors and acceptors come last, in their
    // stored order.
    AppendLine(out, "material", MaterialFor(config.material).name);
    AppendLine(out, "statistics", StatisticsName(config.statistics));
    for (const BandKey& band : kBandKeys) AppendLine(out, band.key, CsvNumberText(config.band.*band.field));
    AppendLine(out, "temperatures", TemperatureRangeText(config.temperatures));
    for (const Species& d : config.donors) AppendLine(out, "donor", SpeciesText(d));
    for (const Species& a : config.acceptors) AppendLine(out, "acceptor", SpeciesText(a));
    return out;
}

ModelConfiguration ParseModelLines(const std::vector<std::string>& lines) {
    if (lines.empty()) throw EModelTextError("モデルの行がありません");
    const Material* material = nullptr;
    // Any error on the first line, including a wrong key or an unknown material, is reported with
    // that line quoted.
    try {
        const KeyValue first = SplitLine(lines.front());
        if (first.key != "material") throw EModelTextError("最初の行は % material です");
        material = FindMaterial(first.value);
        if (material == nullptr) throw EModelTextError("design、si、ge、gaas のどれでもありません");
    } catch (const Exception& error) {
        BadLine(lines.front(), error.Message());
    }
    // material is non-null here, because every failure above leaves through BadLine.
    ModelLineReader reader(*material);
    // Lines are applied in order, and the first bad one stops the reading.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        try {
            reader.Apply(SplitLine(lines[i]));
        } catch (const Exception& error) {
            BadLine(lines[i], error.Message());
        }
    }
    // ValidateConfiguration runs once, on the finished configuration, and its errors are not
    // wrapped by BadLine.
    ValidateConfiguration(reader.Configuration());
    return reader.Configuration();
}

}  // namespace qv
