#include "ui/GuideWindow.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "platform/qt/Fonts.h"
#include "ui/DialogPlace.h"

namespace qv {

namespace {

// Wide enough for the command lines on one line each; it fits a 1024 × 768
// screen.
constexpr QSize kFirstSize{560, 520};

// The indent of a term's text, of command lines and of their notes.
const QString kIndent = QStringLiteral("16px");
const QString kDoubleIndent = QStringLiteral("32px");
// The indent of a list's items, in pixels.
constexpr int kListIndent = 16;

// Lines of running text a little apart: at the window's small size, lines
// of Japanese set solid are hard to follow.
const QString kLineHeight = QStringLiteral("line-height:125%");

// Builds the guide's rich text from plain texts, so that the texts to
// translate hold no markup. A run of items makes one list.
class RichText {
public:
    void Heading(const QString& text) {
        EndList();
        html_ +=
            QStringLiteral("<h3 style=\"margin-top:12px; margin-bottom:4px\">%1</h3>").arg(Escaped(text));
    }
    void Paragraph(const QString& text) {
        EndList();
        html_ += QStringLiteral("<p style=\"margin-top:4px; %1\">%2</p>").arg(kLineHeight, Escaped(text));
    }
    // A term on a line of its own, and what it does below it, indented.
    void Term(const QString& term, const QString& text) {
        EndList();
        html_ += QStringLiteral(
                     "<p style=\"margin-top:4px; margin-bottom:0px\"><b>%1</b></p>"
                     "<p style=\"margin-top:1px; margin-bottom:2px; margin-left:%2; %3\">%4</p>")
                     .arg(Escaped(term), kIndent, kLineHeight, Escaped(text));
    }
    void Item(const QString& text) {
        BeginList();
        html_ +=
            QStringLiteral("<li style=\"margin-bottom:2px; %1\">%2</li>").arg(kLineHeight, Escaped(text));
    }
    // A command line as typed, in the fixed-pitch face of the grid's
    // numbers, and what it does.
    void Command(const QString& line, const QString& note) {
        EndList();
        html_ += QStringLiteral(
                     "<p style=\"margin-top:6px; margin-bottom:0px; margin-left:%1; "
                     "font-family:'%2'; white-space:pre\">%3</p>"
                     "<p style=\"margin-top:2px; margin-left:%4\">%5</p>")
                     .arg(kIndent, NumberFont().family(), Escaped(line), kDoubleIndent, Escaped(note));
    }
    QString Html() {
        EndList();
        return html_;
    }

private:
    static QString Escaped(const QString& text) { return text.toHtmlEscaped(); }
    void BeginList() {
        if (!inList_) html_ += QStringLiteral("<ul style=\"margin-top:2px; margin-bottom:4px\">");
        inList_ = true;
    }
    void EndList() {
        if (inList_) html_ += QStringLiteral("</ul>");
        inList_ = false;
    }

    QString html_;
    bool inList_ = false;
};

}  // namespace

GuideWindow::GuideWindow(QWidget* parent)
    : QDialog(parent), guideText(new QTextBrowser), closeButton(new QPushButton(tr("閉じる"))) {
    // Its own texts, like the main window's, are drawn with the face alone.
    setFont(FixedTextFont());
    setWindowTitle(tr("使い方"));
    setModal(false);

    guideText->setObjectName(QStringLiteral("guideText"));
    closeButton->setObjectName(QStringLiteral("closeButton"));
    guideText->setOpenLinks(false);
    guideText->document()->setIndentWidth(kListIndent);
    guideText->setHtml(GuideHtml());
    closeButton->setDefault(true);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(guideText);
    layout->addLayout(buttons);
    resize(kFirstSize);
}

void GuideWindow::ShowInFront() {
    if (isHidden()) guideText->setFocus();
    show();
    raise();
    activateWindow();
}

void GuideWindow::hideEvent(QHideEvent* event) {
    KeepPlaceForNextShowing(*this, *event);
    QDialog::hideEvent(event);
}

QString GuideWindow::GuideHtml() {
    RichText text;
    text.Paragraph(tr("ボタンとメニューバーのほかにできることと、計算のモデルについての説明です。"));

    text.Heading(tr("グラフのマウス操作"));
    text.Term(tr("値の読み取り"), tr("描画領域の上では、マウスに最も近い点に印が付き、その点の温度 T、"
                                     "1000/T と値が、有効数字 4 桁で表示されます (0.01 から 9999 までは"
                                     "そのまま、ほかは 2.052 × 10¹³ のように 10 のべき乗で)。すべての桁は"
                                     "データの表とファイルにあります。"));
    text.Term(tr("ホイール"),
              tr("マウスの位置を中心に拡大・縮小します。対数の軸は桁を単位に均等に"
                 "伸び縮みし、目盛りが 10 のべき乗のままになるよう、2 桁より狭くはなりません。"));
    text.Term(tr("左ドラッグ"), tr("表示する範囲を動かします。"));
    text.Term(tr("右ドラッグ、Ctrl + 左ドラッグ"), tr("描いた四角形の範囲を拡大します。"));
    text.Term(tr("ダブルクリック"), tr("グラフ本来の範囲に戻します。実行！、開く、クリアのときも、"
                                       "まず本来の範囲に戻ります。"));

    text.Heading(tr("グラフのメニュー (右クリック)"));
    text.Term(tr("画像として保存..."),
              tr("グラフを PNG、SVG または PDF の画像ファイルに保存します (下の「画像」を参照)。"));
    text.Term(tr("画像をコピー"), tr("グラフを PNG 画像としてクリップボードに入れます。大きさは"
                                     "「画像として保存...」で最後に選んだものです。"));
    text.Paragraph(tr("グラフに曲線を描いたあとは、次の項目も出ます。"));
    text.Term(tr("この曲線を比較用に残す"),
              tr("最後に実行した計算の曲線 (そのあとでファイルを開いたときは、最後に開いたファイルの"
                 "曲線) を、3 つのグラフすべてに別の色で残します。残した曲線は、そのあとの実行！、開く、"
                 "クリアでも消えません。グラフの下の凡例が、入力値 "
                 "(設計のモデル以外ではモデルも、ファイルならファイル名) で曲線を"
                 "示します。凡例は比べる曲線があるときだけ出ます。値の読み取りは残した曲線の点も読み、"
                 "その曲線の名前も表示します。"));
    text.Term(tr("比較用の曲線を消す"), tr("残した曲線を 3 つのグラフすべてから消します。"));
    text.Term(tr("横軸"), tr("1000/T (もとの軸) か温度 T [K] を選びます。1000/T のときは、上に温度 T [K] の"
                             "目盛りも付けられます。"));
    text.Term(tr("縦軸"),
              tr("電子濃度と正孔濃度では、データの範囲 (もとの軸) か 1 cm^-3 からの範囲を選びます。"
                 "フェルミ準位では、価電子帯の上端から測った Ef (もとの軸) か、真性準位 Ei から測った "
                 "Ef − Ei を選びます。Ei は曲線ごとに、それを計算したモデルのものです。開いたファイルでは、"
                 "ファイルに記録されたモデルの Ei を、記録がなければ設計のモデル (記録のないファイルを"
                 "書くモデル) の Ei を使います。"));
    text.Term(tr("元の軸に戻す"), tr("そのグラフの軸をもとに戻します。軸はグラフごとに選び、実行！、開く、"
                                     "クリアのあとも選んだままです。"));

    text.Heading(tr("データの表のメニュー (右クリック)"));
    text.Term(tr("コピー (Ctrl+C)"), tr("選択したセルを、表計算ソフトに貼り付けられるタブ区切りの行として"
                                        "コピーします。数値はすべての桁を、地域の設定の小数点で書きます。"));
    text.Term(tr("すべてコピー"), tr("見出しの行と、値のあるすべての行をコピーします。"));
    text.Term(tr("CSV 形式で書き出し..."), tr("最後に実行した計算の表を CSV ファイルに書き出します"
                                              " (開いたファイルの値は含みません)。"));

    text.Heading(tr("CSV ファイル"));
    text.Paragraph(tr("「CSV 形式で書き出し...」と quorvane-sweep --format csv が書く形式です。"));
    text.Item(
        tr("1 行目は見出し T_K,Ef_eV,n_cm3,p_cm3 で、10 K から 1000 K まで 10 K おきの 100 行 (モデルの"
           "設定で温度範囲を変えたときは、その範囲の 100 点) が続きます (途中で止まった計算では、計算した"
           "行だけです)。"));
    text.Item(
        tr("列は温度 T [K]、価電子帯の上端から測ったフェルミ準位 Ef [eV]、電子濃度 n [cm^-3]、"
           "正孔濃度 p [cm^-3] です。"));
    text.Item(tr("値は倍精度の値がそのまま読み戻せる最短の表記で、小数点は地域の設定によらず「.」です。"));
    text.Item(tr("文字コードは UTF-8、改行は CR LF です。"));

    text.Heading(tr("画像"));
    text.Item(
        tr("形式はファイル名の拡張子 (.png、.svg、.pdf) で決まり、拡張子がなければ、ダイアログで"
           "選んだファイルの種類になります。"));
    text.Item(
        tr("保存の前に大きさを聞かれます。画面と同じ大きさか、幅と高さ (ピクセル) と解像度 (dpi) "
           "を指定します。最初は 1600 × 1200 ピクセル、200 dpi です。"));
    text.Item(tr("SVG と PDF は図形として書かれ、日本語の文字も文字のまま入ります。"));
    text.Item(tr("画像は白い背景に描かれ、マウスで読み取った値の表示は入りません。"));
    text.Item(tr("残した曲線と凡例、選んだ軸も画像に入ります。"));

    text.Heading(tr("コマンドラインでの計算 (quorvane-sweep)"));
    text.Paragraph(
        tr("quorvane-sweep は同じ計算をウィンドウなしで行うコマンドで、ディスプレイのない"
           "計算機でも動きます。スクリプトや一括処理に向いています。例:"));
    text.Command(QStringLiteral("quorvane-sweep --dEd 39 --Nd 1e16 --dEa 45 --Na 1e10 -o run.txt"),
                 tr("既定の入力値で計算し、名前を付けて保存と同じ結果ファイルを書きます。"));
    text.Command(QStringLiteral("quorvane-sweep --dEd 39 --Nd 1e16 --dEa 45 --Na 1e10 --format csv"),
                 tr("同じ結果を CSV で標準出力に書きます。"));
    text.Paragraph(
        tr("値をコンマで区切ると (--Nd 1e14,1e15,1e16)、すべての組み合わせを計算して 1 つの "
           "CSV にまとめます。数値の小数点は常に「.」です。"));
    text.Paragraph(
        tr("オプションと終了ステータスは quorvane-sweep --help で表示されます "
           "(man quorvane-sweep にもあります)。パッケージからインストールした場合はそのまま"
           "コマンドとして使え、ソースからビルドした場合はビルドのフォルダーの cli/ にあります "
           "(例: build/release/cli/quorvane-sweep)。"));

    text.Heading(tr("モデルと限界"));
    text.Item(
        tr("シリコンのモデルです。バンドギャップ Eg(T) = 1.17 − 4.73e-4·T²/(T + 636) eV、"
           "状態密度の有効質量は電子 0.33、正孔 0.55、Nc, Nv = m^1.5 · 4.83e15 · T^1.5 cm^-3、"
           "k = 8.617e-5 eV/K です。"));
    text.Item(
        tr("準位はドナーとアクセプタが 1 つずつです。フェルミ準位はバンド端の間で二分法により求め、"
           "電荷のつり合いの差が 1e10 cm^-3 以内になったところで止めます。"));
    text.Item(
        tr("この有効質量では、300 K の真性キャリア濃度は約 2.5e9 cm^-3 です (実際のシリコンでは"
           "約 1e10 cm^-3)。"));
    text.Item(
        tr("許容差 1e10 cm^-3 は絶対値のため、ドーピングが 1e10 cm^-3 程度以下の結果にはほとんど"
           "意味がありません (Nd = 5e9、Na = 0 では、100 K の Ef は 1 回目の計算でギャップの中央"
           "として返ります)。"));
    text.Item(
        tr("電荷を釣り合わせるフェルミ準位がバンド端の間にないとき (Nd = 3e19 での 180 K から "
           "390 K など、非常に高いドーピング)、実行！の計算はその温度でメッセージを出して止まります。"
           "それまでに計算した行は残り、その温度から先の行は空になります。名前を付けて保存と CSV の"
           "書き出しは、計算した行だけを書きます。"));

    text.Heading(tr("ほかのモデル (モデル メニュー)"));
    text.Paragraph(
        tr("モデル > モデルの設定... で開くウィンドウでは、設計のシリコンのモデルのかわりに、材料、統計、"
           "温度範囲とドナー・アクセプタの種を選んだ一般のモデルで計算できます。ウィンドウは開いたまま、"
           "主ウィンドウと並べて使えます。"));
    text.Item(
        tr("材料 (design、si、ge、gaas) を選ぶと、そのバンドのパラメータと統計が入り、各値の横に出典が"
           "出ます。値を書き換えると、出典のかわりに「入力値」と出ます。"));
    text.Item(
        tr("統計はボルツマン統計かフェルミ・ディラック統計です。温度範囲は最低と最高の温度で、その間を"
           "等間隔に 100 点計算します。"));
    text.Item(
        tr("1 番目のドナーとアクセプタの準位と密度は、主ウィンドウの入力欄の値です。縮退度 g はここで"
           "変えられます。「ドナーを追加」と「アクセプタを追加」で種を増やし、準位 (meV、または元素名)、"
           "密度、縮退度を入れます。"));
    text.Item(
        tr("「実行！」の後は、変更がすぐに計算し直されます (グラフの拡大はそのままです)。このウィンドウが"
           "開いている間は、主ウィンドウの入力欄の変更も同じです。使えない値は赤で示され、直すまで使われ"
           "ません。"));
    text.Item(
        tr("設計のモデルでないときは、主ウィンドウのタイトルにモデルが出ます。「設計のモデルに戻す」"
           "(モデル メニューにもあります) で、すべて設計のモデルに戻ります。"));
    text.Item(
        tr("「モデル」メニューの「バンド図...」(モデルの設定の「バンド図...」も同じ) で、いちばん新しい"
           "曲線 (最後の実行か、最後に開いたファイル) のバンド図が出ます。左は伝導帯の下端 Ec、価電子帯の"
           "上端 Ev (= 0)、真性準位 Ei、フェルミ準位 Ef と各ドナー・アクセプタの準位、右は各種の電離率です。"
           "実行、モデルの変更、ファイルを開く、クリアのたびに描き直します。モデルの記録がないファイルでは、"
           "設計のモデルのバンドで Ef を描き、ドナーとアクセプタは描きません。"));
    text.Item(
        tr("設計のモデル以外で計算した結果を名前を付けて保存すると、100 行の後に「%」で始まる行で"
           "モデルを記録します。quorvane-sweep で同じモデルを計算したときと同じバイト列です。"
           "このファイルを開くと、グラフの線にはファイル名とモデルが付きます。"));
    return text.Html();
}

}  // namespace qv
