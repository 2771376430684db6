/*
 * Loads a CSV of product tax adjustments, shows its rows in a grid and applies them, with a second
 * dialog that explains the expected format. The import dialog keeps no data of its own: the
 * importacao member holds the rows, the status text and its colour, and the widgets are redrawn
 * from it. Control runs from the file picker to Carrega, which validates before anything can be
 * applied, and then to btnAplicarClick. The guidance dialog is built afresh from the database on
 * each opening and shares only the field order with the import dialog.
 */
#include "backoffice/registrations/taxdata/ui/tax_import_forms.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/registrations/taxdata/ui/taxdata_widgets.h"
#include "platform/db/query.h"
#include "platform/ui/header_caption.h"
#include "shared/routines/system/program_values.h"

namespace tavil::backoffice {

using taxdata_ui::Botao;
using taxdata_ui::Build;

namespace {

// The grid's column titles, in the file's field order.
const char *const kTitulosGrade[kCamposTributacao] = {
    "Ident.",    "Descrição", "Código de Barras",  "CFOP (CFe e ECF)", "CFOP NFe",
    "NCM",       "CEST",      "Taxa ICMS NFe/ECF", "Taxa ICMS CFe",    "CST NFe",
    "CSOSN NFe", "CST CFe",   "CSOSN CFe",         "CST COFINS",       "Aliq. COFINS",
    "CST PIS",   "Aliq. PIS", "CST IPI",           "Aliq. IPI"};

// Each field's rule, as its guidance tab states it, and the code list shown under it (empty: none).
struct OrientacaoCampo
{
    // Shown word-wrapped at the top of the field's tab; decoded as UTF-8, so the accents depend on
    // this source staying in that encoding.
    const char *regra;
    // Must equal the titulo of one of the tables from TabelasAjudaTributacao, character for
    // character. A title that matches none leaves the tab with its rule and no grid, without any
    // error.
    const char *lista;
};

// Indexed by field position, so the order must follow kTitulosGrade and CamposArquivoTributacao().
// The CF-e entries for CST and CSOSN name the NF-e lists on purpose of sharing one table: index 11
// (CST CFe) shows the same "CST NFe" codes as index 9.
const OrientacaoCampo kOrientacoes[kCamposTributacao] = {
    {"Identificador do produto no Tavil Store: indica o produto a ajustar e não é alterado no sistema.", ""},
    {"Descrição do produto, apenas para conferência: não é alterada no sistema.", ""},
    {"Código de barras do produto, apenas para conferência: não é alterado no sistema.", ""},
    {"CFOP das vendas por CF-e e ECF: 4 dígitos, um dos CFOPs da lista abaixo.", "CFOP PDV"},
    {"CFOP das vendas por NF-e: 4 dígitos, um dos CFOPs da lista abaixo.", "CFOP NFe"},
    {"NCM do produto, usado em todas as vendas: 8 dígitos, ou \"00\" quando não houver.", ""},
    {"CEST do produto, usado em todas as vendas: 7 dígitos.", ""},
    {"Taxa de ICMS das vendas por NF-e e ECF: 3 caracteres, uma das taxas da lista abaixo.",
     "Taxa ICMS NFe/ECF"},
    {"Taxa de ICMS das vendas por CF-e: 3 caracteres, uma das taxas da lista abaixo.", "Taxa ICMS CFe"},
    {"CST de ICMS das vendas por NF-e: 3 dígitos, um dos CSTs da lista abaixo.", "CST NFe"},
    {"CSOSN das vendas por NF-e (Simples Nacional): 3 dígitos, um dos CSOSNs da lista abaixo.", "CSOSN NFe"},
    {"CST de ICMS das vendas por CF-e: 3 dígitos, um dos CSTs da lista abaixo.", "CST NFe"},
    {"CSOSN das vendas por CF-e (Simples Nacional): 3 dígitos, um dos CSOSNs da lista abaixo.", "CSOSN NFe"},
    {"CST de COFINS de todas as vendas: 2 dígitos, um dos CSTs da lista abaixo.", "CST COFINS"},
    {"Alíquota de COFINS de todas as vendas, no formato americano: 1% é \"1.00\" e 7,5% é \"7.50\".", ""},
    {"CST de PIS de todas as vendas: 2 dígitos, um dos CSTs da lista abaixo.", "CST PIS"},
    {"Alíquota de PIS de todas as vendas, no formato americano: 1% é \"1.00\" e 7,5% é \"7.50\".", ""},
    {"CST de IPI das vendas por NF-e: 2 dígitos, um dos CSTs da lista abaixo.", "CST IPI"},
    {"Alíquota de IPI das vendas por NF-e, no formato americano: 1% é \"1.00\" e 7,5% é \"7.50\".", ""}};

} // namespace

// Builds the window with nothing loaded. The connection goes to importacao and is also captured by
// the guidance link's handler, so it must outlive this dialog.
TfrmImportaTributacaoProdutos::TfrmImportaTributacaoProdutos(platform::db::Connection &conexao,
                                                             QWidget *parent)
    : QDialog(parent), importacao(conexao)
{
    setObjectName(QStringLiteral("frmImportaTributacaoProdutos"));
    setWindowTitle(QStringLiteral("Importar tributação dos produtos"));
    auto *l = new QVBoxLayout(this);
    l->addWidget(
        new QLabel(QStringLiteral("Utilize este módulo para importar arquivos com ajustes de tributação dos "
                                  "produtos."),
                   this));
    auto *linhaClique = new QHBoxLayout;
    // The "#" target is only there to make the text a link; QLabel then emits linkActivated, which
    // opens the guidance instead of a page.
    lbClique = new QLabel(QStringLiteral("<a href=\"#\">Clique aqui</a>"), this);
    lbClique->setCursor(Qt::PointingHandCursor);
    linhaClique->addWidget(lbClique);
    linhaClique->addWidget(
        new QLabel(QStringLiteral("para visualizar a formatação a ser seguida no arquivo de "
                                  "importação."),
                   this),
        1);
    l->addLayout(linhaClique);
    l->addWidget(new QLabel(QStringLiteral("Selecione o arquivo para carregar as informações"), this));
    auto *arq = new QHBoxLayout;
    btnCarregar = Botao(QStringLiteral("Selecionar arquivo"), "btnCarregar", this);
    edtArquivo = new QLineEdit(this);
    // Read-only because Carrega is what sets the path; a typed path would be displayed without
    // having been validated.
    edtArquivo->setReadOnly(true);
    arq->addWidget(btnCarregar);
    arq->addWidget(edtArquivo, 1);
    l->addLayout(arq);
    DBGrid1 = new QTableWidget(0, kCamposTributacao, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    platform::ui::FitColumnsToContents(DBGrid1);
    QStringList titulos;
    for (const char *t : kTitulosGrade)
        titulos << QString::fromUtf8(t);
    DBGrid1->setHorizontalHeaderLabels(titulos);
    // The grid is a view only. Nothing copies cells back into importacao, so an edit made here
    // would not reach what gets applied.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->addWidget(DBGrid1, 1);
    lbStatus = new QLabel(QStringLiteral("Nenhum arquivo selecionado"), this);
    lbStatus->setObjectName(QStringLiteral("lbStatus"));
    lbStatus->setWordWrap(true);
    l->addWidget(lbStatus);
    auto *b = new QHBoxLayout;
    btnAplicar = Botao(QStringLiteral("Aplicar alterações"), "btnAplicar", this);
    // Stays disabled until Carrega gets a true result from the validation.
    btnAplicar->setEnabled(false);
    btnSair = Botao(QStringLiteral("Sair"), "btnSair", this);
    b->addStretch();
    b->addWidget(btnAplicar);
    b->addWidget(btnSair);
    l->addLayout(b);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(lbClique, &QLabel::linkActivated, this, [this, &conexao] {
        // The guidance dialog lives on the stack and exec() blocks until it closes, so it is
        // destroyed on return and its code lists are read again at the next click.
        TfrmImportaTributacaoProdutosOrientacao d(conexao, this);
        d.exec();
    });
    connect(btnCarregar, &QPushButton::clicked, this, [this] {
        const QString a = QFileDialog::getOpenFileName(this, QString(), QDir::homePath(),
                                                       QStringLiteral("Arquivo CSV (*.csv)"));
        // Cancelling the picker returns an empty string; skipping the load then keeps the current
        // file, rows and button state as they were.
        if (!a.isEmpty())
            Carrega(a);
    });
    connect(btnAplicar, &QPushButton::clicked, this, &TfrmImportaTributacaoProdutos::btnAplicarClick);
    resize(1000, 520);
}

// Redraws the status line from importacao. Call it after each step that may change the status,
// since nothing refreshes it automatically.
void TfrmImportaTributacaoProdutos::mostraStatus()
{
    // Works on a copy because replace() changes the string in place and importacao.status must
    // keep its own text. A carriage return becomes a line feed, which the label shows as a line
    // break: "A\rB" appears on two lines.
    QString texto = importacao.status;
    lbStatus->setText(texto.replace(QLatin1Char('\r'), QLatin1Char('\n')));
    // Verde gives green and Vermelho red; any other value of Cor falls through to black.
    const char *cor = importacao.cor == TImportaTributacao::Cor::Verde      ? "green"
                      : importacao.cor == TImportaTributacao::Cor::Vermelho ? "red"
                                                                            : "black";
    lbStatus->setStyleSheet(QStringLiteral("color: %1").arg(QString::fromLatin1(cor)));
}

// Rebuilds the grid from importacao.linhas, one row per line and one column per field. With no
// lines the row count becomes 0, which clears what an earlier file left.
void TfrmImportaTributacaoProdutos::preencheGrade()
{
    DBGrid1->setRowCount(int(importacao.linhas.size()));
    // setItem hands each new item to the table, which deletes the one it replaces, so loading file
    // after file doesn't leak. Every row's campos must hold at least kCamposTributacao entries.
    for (size_t r = 0; r < importacao.linhas.size(); ++r)
        for (int c = 0; c < kCamposTributacao; ++c)
            DBGrid1->setItem(int(r), c, new QTableWidgetItem(importacao.linhas[r].campos[size_t(c)]));
}

// Validates the file and shows the outcome. The validation must run first, because the grid and
// the status line are both drawn from importacao afterwards.
void TfrmImportaTributacaoProdutos::Carrega(const QString &arquivo)
{
    edtArquivo->setText(arquivo);
    // The result drives the button in both directions: a rejected file also disables it when an
    // earlier file had enabled it.
    btnAplicar->setEnabled(importacao.ValidaArquivoTributacao(arquivo));
    preencheGrade();
    mostraStatus();
}

// Applies the loaded rows, passing the confirmed employee's code and the build to Aplica.
void TfrmImportaTributacaoProdutos::btnAplicarClick()
{
    importacao.Aplica(shared::CodigoFuncionarioConfirmado, Build());
    // Disabled after the run, so the same rows can't be applied twice by a second click; loading a
    // file that validates enables it again.
    btnAplicar->setEnabled(false);
    mostraStatus();
}

// Uses the connection only while constructing, to read the code lists; it isn't kept.
TfrmImportaTributacaoProdutosOrientacao::TfrmImportaTributacaoProdutosOrientacao(
    platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImportaTributacaoProdutosOrientacao"));
    setWindowTitle(QStringLiteral("Orientação para importação de tributação dos produtos"));
    auto *l = new QVBoxLayout(this);
    l->addWidget(
        new QLabel(QStringLiteral("Orientação para formatação do arquivo de ajuste de tributos"), this));
    l->addWidget(new QLabel(QStringLiteral("Orientações gerais:"), this));
    auto *geral = new QPlainTextEdit(this);
    geral->setReadOnly(true);
    // Fixed text, separate from the tables above: a change to the fields or their order must be
    // made here too. In the sample line the values from the 14th on read 01 as CST COFINS, 1.10 as
    // its rate, 06 as CST PIS and 10.10 as its rate.
    geral->setPlainText(QStringLiteral(
        "- Os campos e regras impostas nessa orientação seguem o padrão estabelecido pelos cadastros do "
        "Tavil Store;\n\n"
        "- O arquivo deve ser salvo com a extensão \".csv\";\n\n"
        "- Cada registro ocupa uma linha, com os campos separados por pipe (\"|\");\n\n"
        "- Os campos Identificador e Descricao não são alterados no sistema;\n\n"
        "- Campos vazios (exemplo \"||\") não são alterados;\n\n"
        "- Campos que devem ficar vazios recebem o valor \"(null)\" (exemplo \"1|Produto "
        "Exemplo|(null)|...\");\n\n"
        "- Campos numéricos seguem o formato americano: 1% é \"1.00\" e 7,5% é \"7.50\";\n\n"
        "- A primeira linha do arquivo gerado deve ser o nome das colunas (cabeçalho), e será ignorada ao "
        "importar o "
        "arquivo;\n\n"
        "- Campos:\nIdentificador|Descricao|Codigo Barras|CFOP PDV| CFOP NFe| NCM|CEST| Taxa ICMS "
        "NFe/ECF|Taxa ICMS "
        "CFe|CST NFe|CSOSN NFe|CST CFe|CSOSN CFe|CST COFINS|Aliq. COFINS|CST PIS|Aliq. PIS| CST IPI| Aliq. "
        "IPI\n\n"
        "- Exemplo:\n3|Produto "
        "Teste|7893333317456|1000|1100|12345678|1234567|FFF|III|010|101|020|102|01|1.10|06|10.10|"
        "05|11.10"));
    l->addWidget(geral, 1);
    l->addWidget(new QLabel(QStringLiteral("Orientação e descrição dos campos:"), this));
    auto *abas = new QTabWidget(this);
    abas->setObjectName(QStringLiteral("PageControlCampos"));
    // Read once before the loop, so fields that share a list reuse the same result rather than
    // querying again.
    const std::vector<TTabelaAjudaTributacao> tabelas = TabelasAjudaTributacao(conexao);
    // One tab per field, in file order; campo indexes both the rule and the tab's caption, which
    // keeps the two in step.
    for (int campo = 0; campo < kCamposTributacao; ++campo) {
        const OrientacaoCampo &o = kOrientacoes[campo];
        auto *aba = new QWidget(abas);
        auto *la = new QVBoxLayout(aba);
        auto *regra = new QLabel(QString::fromUtf8(o.regra), aba);
        regra->setObjectName(QStringLiteral("lbRegra"));
        regra->setWordWrap(true);
        la->addWidget(regra);
        const QString lista = QString::fromUtf8(o.lista);
        for (const TTabelaAjudaTributacao &tabela : tabelas) {
            // An empty lista is tested first, so a field without a list never picks up a table
            // whose titulo happens to be empty.
            if (lista.isEmpty() || tabela.titulo != lista)
                continue;
            auto *grade = new QTableWidget(0, 2, aba);
            // Tables whose title starts with "Taxa" hold rate identifiers: "Taxa ICMS CFe" heads
            // its first column "Id. Taxa", while "CST PIS" gets "Código".
            grade->setHorizontalHeaderLabels({tabela.titulo.startsWith(QLatin1String("Taxa"))
                                                  ? QStringLiteral("Id. Taxa")
                                                  : QStringLiteral("Código"),
                                              QStringLiteral("Descrição")});
            grade->horizontalHeader()->setStretchLastSection(true);
            grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
            for (const auto &[codigo, descricao] : tabela.linhas) {
                // The current row count is the index just past the end, so each insert appends and
                // keeps the table's order.
                const int r = grade->rowCount();
                grade->insertRow(r);
                grade->setItem(r, 0, new QTableWidgetItem(codigo));
                grade->setItem(r, 1, new QTableWidgetItem(descricao));
            }
            la->addWidget(grade, 1);
            // A field shows one list at most; the first matching title wins.
            break;
        }
        // Without a grid to fill the tab, the stretch takes the spare height and holds the rule at
        // the top.
        if (lista.isEmpty())
            la->addStretch(1);
        abas->addTab(aba, CamposArquivoTributacao()[size_t(campo)]);
    }
    abas->setCurrentIndex(0);
    // Takes twice the spare height given to the general text, which was added with a stretch of 1.
    l->addWidget(abas, 2);
    auto *sair = Botao(QStringLiteral("Sair"), "btnSair", this);
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
    l->addWidget(sair, 0, Qt::AlignRight);
    resize(760, 620);
}

} // namespace tavil::backoffice
