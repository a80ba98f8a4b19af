#include "cli/CommandLine.h"

#include <limits>
#include <utility>

#include "platform/TextToFloat.h"
#include "resultfile/CsvFile.h"
#include "resultfile/ModelText.h"

namespace qv::cli {

namespace {

// The name that -o takes for standard output.
const std::filesystem::path kStandardOutputName = "-";

// The input options, in the order of CarrierInputs and of the CSV columns.
constexpr std::array<std::string_view, 4> kInputOptions{"--dEd", "--Nd", "--dEa", "--Na"};

std::string Quoted(std::string_view text) {
    std::string s;
    s.append("'").append(text).append("'");
    return s;
}

[[noreturn]] void BadValue(std::string_view option, std::string_view text, std::string_view reason) {
    std::string message;
    message.append(option).append(" の値 ").append(Quoted(text)).append(" が読めません: ").append(reason);
    throw UsageError(message);
}

// One or more numbers separated by commas, each read like an input field's
// text with "." as the decimal point.
std::vector<double> ParseNumberList(std::string_view option, std::string_view text) {
    std::vector<double> values;
    std::string_view rest = text;
    for (;;) {
        const std::size_t comma = rest.find(',');
        try {
            values.push_back(TextToFloat(rest.substr(0, comma), "."));
        } catch (const Exception& error) {
            BadValue(option, text, error.Message());
        }
        if (comma == std::string_view::npos) return values;
        rest.remove_prefix(comma + 1);
    }
}

// One number, read like an input field's text with "." as the decimal point.
double ParseNumber(std::string_view option, std::string_view text) {
    try {
        return TextToFloat(text, ".");
    } catch (const Exception& error) {
        BadValue(option, text, error.Message());
    }
}

OutputFormat ParseFormat(std::string_view text) {
    if (text == "result") return OutputFormat::kResult;
    if (text == "csv") return OutputFormat::kCsv;
    if (text == "json") return OutputFormat::kJson;
    BadValue("--format", text, "result、csv、json のどれかを指定してください");
}

ModelColumns ParseColumns(std::string_view text) {
    if (text == "basic") return ModelColumns::kBasic;
    if (text == "all") return ModelColumns::kAll;
    BadValue("--columns", text, "basic か all を指定してください");
}

const Material* ParseMaterial(std::string_view text) {
    if (const Material* material = FindMaterial(text)) return material;
    BadValue("--material", text, "design、si、ge、gaas のどれかを指定してください");
}

Statistics ParseStatistics(std::string_view text) {
    if (const std::optional<Statistics> statistics = StatisticsNamed(text)) return *statistics;
    BadValue("--statistics", text, "boltzmann か fermi-dirac を指定してください");
}

TemperatureRange ParseTemperatures(std::string_view text) {
    try {
        return ParseTemperatureRange(text);
    } catch (const Exception& error) {
        BadValue("--temperatures", text, error.Message());
    }
}

// The band parameter that an option replaces: "--" and its model line's key
// (resultfile/ModelText.h), as an index into kBandOptionKeys.
std::optional<std::size_t> BandOptionIndex(std::string_view option) {
    if (!option.starts_with("--")) return std::nullopt;
    for (std::size_t i = 0; i < kBandOptionKeys.size(); ++i) {
        if (option.substr(2) == kBandOptionKeys[i].key) return i;
    }
    return std::nullopt;
}

// The options as they are found, before the checks that need all of them.
// A species' text is kept as it is until the material, which its dopant
// names and default degeneracy depend on, is known.
struct Found {
    std::array<std::optional<std::vector<double>>, 4> inputs;
    std::optional<std::filesystem::path> output;
    std::optional<OutputFormat> format;
    std::optional<ModelColumns> columns;
    std::optional<const Material*> material;
    std::optional<Statistics> statistics;
    std::vector<std::string_view> donors;
    std::vector<std::string_view> acceptors;
    std::optional<TemperatureRange> temperatures;
    std::array<std::optional<double>, kBandOptionKeys.size()> band;

    // Whether any option of the model was given besides the four inputs:
    // only then may the four be left out.
    bool ModelChosen() const {
        bool chosen = material || statistics || !donors.empty() || !acceptors.empty() || temperatures;
        for (const auto& value : band) chosen = chosen || value;
        return chosen;
    }
};

template <typename T>
void SetOnce(std::optional<T>& slot, std::string_view option, T value) {
    if (slot) throw UsageError(std::string(option) + " が 2 回指定されています");
    slot = std::move(value);
}

// Walks the arguments: "--option value" or "--option=value".
class ArgumentReader {
public:
    explicit ArgumentReader(std::span<const std::string_view> args) : args_(args) {}

    bool AtEnd() const { return next_ == args_.size(); }

    // The next argument's option name; its value, if given after "=", is
    // kept for Value().
    std::string_view NextOption() {
        std::string_view arg = args_[next_++];
        const std::size_t equals = arg.find('=');
        hasInlineValue_ = arg.starts_with("--") && equals != std::string_view::npos;
        if (hasInlineValue_) {
            inlineValue_ = arg.substr(equals + 1);
            arg = arg.substr(0, equals);
        }
        return arg;
    }

    // The value of the option just read: the text after its "=", or else
    // the next argument, whatever it starts with (a value may be negative).
    std::string_view Value(std::string_view option) {
        std::string_view value;
        if (hasInlineValue_) {
            value = inlineValue_;
        } else if (!AtEnd()) {
            value = args_[next_++];
        }
        if (value.empty()) throw UsageError(std::string(option) + " に値がありません");
        return value;
    }

    // An option that takes no value must not be given one.
    void NoValue(std::string_view option) const {
        if (hasInlineValue_) throw UsageError(std::string(option) + " は値をとりません");
    }

private:
    std::span<const std::string_view> args_;
    std::size_t next_ = 0;
    bool hasInlineValue_ = false;
    std::string_view inlineValue_;
};

std::optional<std::size_t> InputIndex(std::string_view option) {
    for (std::size_t i = 0; i < kInputOptions.size(); ++i) {
        if (option == kInputOptions[i]) return i;
    }
    return std::nullopt;
}

[[noreturn]] void Missing(std::size_t input) {
    throw UsageError(std::string(kInputOptions[input]) + " が指定されていません");
}

// The four inputs: all required on a command line of the designed silicon
// alone, as they always were; with any option of the model, each pair
// (dEd with Nd, dEa with Na) given whole or not at all.
InputLists InputListsOf(Found& found) {
    InputLists lists;
    if (!found.ModelChosen()) {
        for (std::size_t i = 0; i < kInputOptions.size(); ++i) {
            if (!found.inputs[i]) Missing(i);
        }
    } else {
        for (std::size_t first : {0u, 2u}) {
            if (found.inputs[first] && !found.inputs[first + 1]) Missing(first + 1);
            if (!found.inputs[first] && found.inputs[first + 1]) Missing(first);
        }
    }
    for (std::size_t i = 0; i < kInputOptions.size(); ++i) {
        if (found.inputs[i]) lists[i] = std::move(*found.inputs[i]);
    }
    return lists;
}

Species ParseSpeciesOption(std::string_view option, std::string_view text, const Material& material,
                           bool donor) {
    try {
        return ParseSpecies(text, material, donor);
    } catch (const Exception& error) {
        BadValue(option, text, error.Message());
    }
}

// The model that every combination shares: the material's, with what the
// options replace or add.
ModelConfiguration ModelOf(const Found& found) {
    const Material& material = *found.material.value_or(&MaterialFor(MaterialId::Design));
    ModelConfiguration model = ConfigurationFor(material.id);
    if (found.statistics) model.statistics = *found.statistics;
    if (found.temperatures) model.temperatures = *found.temperatures;
    for (std::size_t i = 0; i < kBandOptionKeys.size(); ++i) {
        if (found.band[i]) model.band.*kBandOptionKeys[i].field = *found.band[i];
    }
    for (std::string_view text : found.donors) {
        model.donors.push_back(ParseSpeciesOption("--donor", text, material, true));
    }
    for (std::string_view text : found.acceptors) {
        model.acceptors.push_back(ParseSpeciesOption("--acceptor", text, material, false));
    }
    return model;
}

// Every combination's configuration is one the model takes. A species'
// parameters are checked each on its own, so checking each listed value
// once, with the others at their first values, checks every combination.
void Validate(const Combinations& combinations) {
    if (combinations.IsDesign()) return;
    const InputLists& lists = combinations.Lists();
    const ModelConfiguration first = combinations.ConfigurationAt(0);
    try {
        ValidateConfiguration(first);
        for (std::size_t i = 0; i < lists.size(); ++i) {
            for (std::size_t v = 1; v < lists[i].size(); ++v) {
                ModelConfiguration config = first;
                Species& species = i < 2 ? config.donors.front() : config.acceptors.front();
                (i % 2 == 0 ? species.meV : species.density) = lists[i][v];
                ValidateConfiguration(config);
            }
        }
    } catch (const EParameterError& error) {
        throw UsageError(error.Message());
    }
}

void CheckFormat(const SweepRequest& request) {
    if (request.format != OutputFormat::kResult) return;
    if (request.combinations.Count() > 1) {
        throw UsageError("--format result で計算できる組み合わせは 1 つだけです (" +
                         std::to_string(request.combinations.Count()) +
                         " 通り指定されています)。複数の組み合わせには --format csv を指定してください");
    }
    if (request.columns == ModelColumns::kAll) {
        throw UsageError(
            "--columns all の列は結果ファイルにはありません。--format csv か json を指定してください");
    }
    const int count = request.combinations.Model().temperatures.count;
    if (!request.combinations.IsDesign() && count != ResultTable::kRowCount) {
        throw UsageError("結果ファイルは 100 行の形式のため、--format result には温度 100 点が必要です (" +
                         std::to_string(count) +
                         " 点が指定されています)。--temperatures の点数を 100 にするか、" +
                         "--format csv か json を指定してください");
    }
}

SweepRequest Complete(Found found) {
    InputLists lists = InputListsOf(found);
    ModelConfiguration model = ModelOf(found);
    // "-o -" is standard output, as no -o is.
    if (found.output == kStandardOutputName) found.output.reset();
    SweepRequest request{Combinations(std::move(lists), std::move(model)), std::move(found.output),
                         found.format.value_or(OutputFormat::kResult),
                         found.columns.value_or(ModelColumns::kBasic)};
    CheckFormat(request);
    Validate(request.combinations);
    return request;
}

}  // namespace

Combinations::Combinations(InputLists lists, ModelConfiguration model)
    : lists_(std::move(lists)), model_(std::move(model)) {
    for (const auto& list : lists_) {
        if (list.empty()) continue;  // a pair not given
        // Checked before multiplying, so the count cannot overflow.
        if (list.size() > kMaxCount / count_) {
            throw UsageError("組み合わせが多すぎます (一度に計算できるのは " + std::to_string(kMaxCount) +
                             " 通りまでです)");
        }
        count_ *= list.size();
    }
    design_ = IsDesignConfiguration(ConfigurationAt(0));
}

CarrierInputs Combinations::At(std::size_t index) const {
    std::array<double, 4> values{};
    for (std::size_t i = lists_.size(); i-- > 0;) {
        if (lists_[i].empty()) continue;
        values[i] = lists_[i][index % lists_[i].size()];
        index /= lists_[i].size();
    }
    return {values[0], values[1], values[2], values[3]};
}

std::vector<Combinations::Listed> Combinations::ListedAt(std::size_t index) const {
    const CarrierInputs inputs = At(index);
    const std::array<double, 4> values{inputs.dEd, inputs.Nd, inputs.dEa, inputs.Na};
    std::vector<Listed> listed;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!lists_[i].empty()) listed.push_back({i, values[i]});
    }
    return listed;
}

ModelConfiguration Combinations::ConfigurationAt(std::size_t index) const {
    const CarrierInputs inputs = At(index);
    const Material& material = MaterialFor(model_.material);
    ModelConfiguration config = model_;
    if (HasDonorPair()) config.donors.insert(config.donors.begin(), DonorOf(material, inputs.dEd, inputs.Nd));
    if (HasAcceptorPair()) {
        config.acceptors.insert(config.acceptors.begin(), AcceptorOf(material, inputs.dEa, inputs.Na));
    }
    return config;
}

Request ParseCommandLine(std::span<const std::string_view> args) {
    Found found;
    // --help wins over every fault on the line, --version over the faults:
    // so the faults are kept, the first one to be reported, and the walk
    // goes on to the end.
    std::optional<UsageError> fault;
    std::optional<InfoRequest> info;
    ArgumentReader reader(args);
    while (!reader.AtEnd()) {
        const std::string_view option = reader.NextOption();
        try {
            if (option == "-h" || option == "--help") {
                reader.NoValue(option);
                return InfoRequest::kHelp;
            }
            if (option == "--version") {
                reader.NoValue(option);
                info = InfoRequest::kVersion;
            } else if (const auto index = InputIndex(option)) {
                SetOnce(found.inputs[*index], option, ParseNumberList(option, reader.Value(option)));
            } else if (option == "-o" || option == "--output") {
                SetOnce(found.output, option, std::filesystem::path(reader.Value(option)));
            } else if (option == "--format") {
                SetOnce(found.format, option, ParseFormat(reader.Value(option)));
            } else if (option == "--columns") {
                SetOnce(found.columns, option, ParseColumns(reader.Value(option)));
            } else if (option == "--material") {
                SetOnce(found.material, option, ParseMaterial(reader.Value(option)));
            } else if (option == "--statistics") {
                SetOnce(found.statistics, option, ParseStatistics(reader.Value(option)));
            } else if (option == "--donor") {
                found.donors.push_back(reader.Value(option));
            } else if (option == "--acceptor") {
                found.acceptors.push_back(reader.Value(option));
            } else if (option == "--temperatures") {
                SetOnce(found.temperatures, option, ParseTemperatures(reader.Value(option)));
            } else if (const auto band = BandOptionIndex(option)) {
                SetOnce(found.band[*band], option, ParseNumber(option, reader.Value(option)));
            } else if (option.starts_with("-") && option.size() > 1) {
                throw UsageError("不明なオプション " + Quoted(option));
            } else {
                throw UsageError("余分な引数 " + Quoted(option));
            }
        } catch (const UsageError& error) {
            if (!fault) fault = error;
        }
    }
    if (info) return *info;
    if (fault) throw *fault;
    return Complete(std::move(found));
}

std::string CombinationAsOptions(const Combinations& combinations, std::size_t index) {
    std::string text;
    for (const Combinations::Listed& listed : combinations.ListedAt(index)) {
        if (!text.empty()) text += ' ';
        text.append(kInputOptions[listed.input]).append(" ").append(CsvNumberText(listed.value));
    }
    return text;
}

std::string HelpText() {
    std::string text =
        R"(使い方: quorvane-sweep --dEd 値 --Nd 値 --dEa 値 --Na 値 [-o ファイル] [--format result|csv]
        quorvane-sweep [--material 名前] [--statistics 名前] [--dEd 値 --Nd 値] [--dEa 値 --Na 値]
                       [--donor 準位:密度[:g]]... [--acceptor 準位:密度[:g]]...
                       [--temperatures 最低:最高:点数] [--Eg0 値] [--alpha 値] [--beta 値]
                       [--Nc300 値] [--Nv300 値] [--Nc-exponent 値] [--Nv-exponent 値]
                       [-o ファイル] [--format result|csv|json] [--columns basic|all]

ドナー 1 種とアクセプタ 1 種を添加したシリコンについて、10 K から 1000 K まで
10 K おきにフェルミ準位、電子密度、正孔密度を計算し、その表を書き出します。
材料、統計、ドーパントの種類と数、温度範囲、バンドの値を選ぶと、一般のモデルで
計算します (下記)。

  --dEd 値                ドナー準位の深さ (伝導帯の下端から) [meV]
  --Nd 値                 ドナー密度 [cm^-3]
  --dEa 値                アクセプタ準位の高さ (価電子帯の上端から) [meV]
  --Na 値                 アクセプタ密度 [cm^-3]
  -o, --output ファイル   書き出すファイル (省略するか - を指定すると標準出力)
  --format result|csv|json
                          result: 結果ファイル (名前を付けて保存と同じバイト列、既定)
                          csv: CSV (UTF-8、見出し行 T_K,Ef_eV,n_cm3,p_cm3、CR LF、
                               値は倍精度の値がそのまま読み戻せる最短の表記)
                          json: 1 回の計算ごとに 1 行の JSON オブジェクト (JSON Lines)。
                               材料、統計、バンドの値、ドナーとアクセプタ、温度範囲の
                               すべてと、列ごとの値の配列 (列名は CSV と同じ)
  --columns basic|all     basic: 下の 4 列 (既定)。all: そのあとに Eg_eV、ni_cm3、
                          Nd_ionised_cm3、Na_ionised_cm3、degenerate の 5 列 (csv と json)
  -h, --help              この説明を表示して終了します (ほかの引数に誤りがあっても)
  --version               版を表示して終了します

一般のモデル:
  --material 名前         材料: design (設計どおりのシリコン、既定)、si、ge、gaas
  --statistics 名前       キャリアの統計: boltzmann か fermi-dirac
                          (既定は材料のもの: design は boltzmann、ほかは fermi-dirac)
  --donor 準位:密度[:g]   ドナーを 1 種加えます (何度でも指定できます)。準位 [meV] は
                          伝導帯の下端からの深さで、design と si ではドーパント名
                          P、As、Sb でも指定できます (--donor P:1e16)。密度 [cm^-3]。
                          縮退度 g の既定は材料のもの (design は 1、ほかは 2)
  --acceptor 準位:密度[:g]
                          アクセプタを 1 種加えます (何度でも指定できます)。準位 [meV] は
                          価電子帯の上端からの高さで、design と si ではドーパント名
                          B、Al、Ga、In でも指定できます。g の既定は design は 1、ほかは 4
  --temperatures 最低:最高:点数
                          温度 [K] の範囲と点数 (既定 10:1000:100)。
                          k 点目は 最低 + (k - 1)(最高 - 最低)/(点数 - 1)
  --Eg0 値                材料の値に代える 0 K のバンドギャップ [eV]
  --alpha 値              同じく Eg(T) = Eg0 - alpha T^2/(T + beta) の alpha [eV/K]
  --beta 値               同じく beta [K]
  --Nc300 値              同じく 300 K の伝導帯の有効状態密度 [cm^-3]
  --Nv300 値              同じく 300 K の価電子帯の有効状態密度 [cm^-3]
  --Nc-exponent 値        同じく Nc(T) = Nc300 (T/300)^指数 の指数
  --Nv-exponent 値        同じく Nv の温度の指数
--dEd と --Nd はドナー 1、--dEa と --Na はアクセプタ 1 で (g は材料の既定)、
--donor と --acceptor の種はそのあとに指定の順に続きます。一般のモデルのオプションを
1 つでも指定したときは、--dEd と --Nd の組、--dEa と --Na の組をそれぞれ省略できます
(ドナーもアクセプタもなければ真性半導体です)。設計どおりの設定 (design、boltzmann、
ドナーとアクセプタ 1 種ずつで g = 1、10:1000:100、バンドの値はそのまま) は、
設計どおりのモデルで同じバイト列を書き出します。値の誤りは計算の前に、その値の
名前とともに知らせます。

結果ファイルは 100 行の形式です。一般のモデルでは温度が 100 点のときだけ書き出せ、
100 行のあとに % で始まる行 (% material si など) ですべてのパラメータを記録します。
設計どおりのモデルのファイルにはこの行はありません。

表の列と単位 (結果ファイルの 4 列も同じ順と単位です):
  T_K      温度 [K]
  Ef_eV    フェルミ準位 [eV]。価電子帯の上端から測った高さです
  n_cm3    電子密度 [cm^-3]
  p_cm3    正孔密度 [cm^-3]
--columns all で加わる列:
  Eg_eV           バンドギャップ [eV]
  ni_cm3          真性キャリア密度 [cm^-3] (不純物がないときの電子密度、同じ統計で)
  Nd_ionised_cm3  イオン化したドナーの密度、全種の和 [cm^-3]
  Na_ionised_cm3  イオン化したアクセプタの密度、全種の和 [cm^-3]
  degenerate      ボルツマン統計でフェルミ準位がバンド端から 3kT 以内かその外なら 1、
                  ほかは 0 (JSON では true と false)
複数の組み合わせの CSV では、各行の先頭にその行の入力が付きます:
  dEd_meV [meV]、Nd_cm3 [cm^-3]、dEa_meV [meV]、Na_cm3 [cm^-3]
  (一般のモデルでは、指定した組の列だけです。ほかのパラメータはどの行も同じです)

数値の小数点は地域の設定によらず常に "." です。

値をコンマで区切って並べると (--Nd 1e14,1e15,1e16)、すべての組み合わせを
計算します (一度に )";
    text += std::to_string(Combinations::kMaxCount);
    text += R"( 通りまで)。組み合わせは --dEd が最も遅く、--Na が
最も速く変わる順に並び、すべてのコアで計算されます。複数の組み合わせには
--format csv か json が必要です。コンマで並べられるのは --dEd、--Nd、--dEa、--Na
だけで、ほかのオプションはすべての組み合わせに共通です。

書き出し先が通常のファイル (まだないものも) のときは、同じフォルダの一時ファイルに
書いてから最後に置き換えます。失敗しても、途中で中断されても (Ctrl+C、SIGTERM、SIGHUP)、
元のファイルはそのまま残り、一時ファイルも残りません。フォルダがない、書き込みが
許可されていないなど、前もって分かる誤りは計算を始める前に知らせます。
/dev/null、FIFO、端末、>(...) などには、そのまま書き込みます。
計算が 1 秒を超えると、標準エラー出力が端末なら (表も端末に書き出すときを除いて)
進み具合 (終わった組み合わせの数、速さ、残り時間) を表示します。

終了ステータス:
  0  すべて書き出しました
  1  書き込めませんでした (理由はファイル名のあとに表示されます)
  2  引数に誤りがあります
  3  計算できない組み合わせがありました (フェルミ準位がバンド端の間にない、
     または浮動小数点数のオーバーフロー)。1 つだけの計算では何も書き出さず、
     複数の組み合わせではそれを除いて書き出します
)";
    return text;
}

}  // namespace qv::cli
