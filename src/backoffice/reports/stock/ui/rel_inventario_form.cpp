/*
 * Builds a three-page dialog, gathers the choices of its widgets into one options value and turns
 * that value into a printout, a PDF or a CSV. The page on display is the state that drives the two
 * navigation buttons: the forward button either moves on or, on the last page, starts the
 * generation. Generation checks the input first, then loads the rows, writes the output, and for
 * files also mails, announces and opens the result. The constructor creates the widgets of the
 * three pages, because the reading and enabling code dereferences them without testing for null. A
 * separate path, started from a link, previews the negative stock without using the options.
 */
#include "backoffice/reports/stock/ui/rel_inventario_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "platform/db/query.h"
#include "platform/report/report_data.h"
#include "platform/report/report_output.h"
#include "platform/report/ui/report_preview.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/reports/report_base.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/numbers.h"

namespace tavil::backoffice {

namespace {

// FormShow reads the address under this key and gravaEmail writes it, so both must keep using the
// same one.
const QString kParametroEmail = QStringLiteral("INVENTARIO-E_MAIL");
const QString kTitulo = QStringLiteral("Morvane Software e Sistemas");

// The parent passed here owns the widget and is the origin of x and y. It also decides which radio
// buttons exclude one another, since Qt groups them by parent. The object name repeats the
// member's name and lets the widget be found with findChild.
template <typename W> W *novo(QWidget *pai, const char *nome, int x, int y, int w, int h)
{
    auto *c = new W(pai);
    c->setObjectName(QLatin1String(nome));
    c->setGeometry(x, y, w, h);
    return c;
}

// Labels wrap, so a long text needs an h with room for its lines; the default of 20 suits a single
// one. No object name is set here, and callers that need one set it themselves.
QLabel *rotulo(QWidget *pai, const QString &texto, int x, int y, int w, int h = 20)
{
    auto *l = new QLabel(texto, pai);
    l->setGeometry(x, y, w, h);
    l->setWordWrap(true);
    return l;
}

} // namespace

// A null conexao falls back to the main connection, which must then already be set. The dialog
// keeps the raw pointer and does not delete it, so the connection has to outlive the dialog.
TformRelInventarioFast::TformRelInventarioFast(QWidget *parent, platform::db::Connection *conexao)
    : QDialog(parent), m_conexao(conexao ? conexao : shared::ConexaoPrincipal)
{
    setObjectName(QStringLiteral("formRelInventarioFast"));
    setWindowTitle(QStringLiteral("Inventário"));
    setFixedSize(560, 400);
    // Positions are fixed pixels: the stack ends at y = 10 + 320 = 330, and the warning labels and
    // buttons sit below it, up to 362 + 28 = 390 of the 400 available. Moving one part means
    // checking the others.
    pcPrincipal = novo<QStackedWidget>(this, "pcPrincipal", 10, 10, 540, 320);
    montaPagina1();
    montaPagina2();
    montaPagina3();
    // The warning and its link belong to the dialog and not to a page, so changing page does not
    // hide them; the navigation handlers have to do it.
    labelEstoqueNegativo =
        rotulo(this,
               QStringLiteral("Alguns itens estão com a quantidade abaixo da considerável para a "
                              "geração do inventário. Para listar os itens"),
               12, 330, 430, 34);
    labelEstoqueNegativo->setObjectName(QStringLiteral("labelEstoqueNegativo"));
    labelEstoqueNegativo->setStyleSheet(QStringLiteral("color: red"));
    labelEstoqueNegativoRel = rotulo(this, QStringLiteral("<a href=\"#\">clique aqui.</a>"), 12, 362, 120);
    labelEstoqueNegativoRel->setObjectName(QStringLiteral("labelEstoqueNegativoRel"));
    labelEstoqueNegativoRel->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                                     Qt::LinksAccessibleByKeyboard);
    // The "#" target leads nowhere: the label does not open external links by default, so it emits
    // linkActivated and the handler does the work.
    connect(labelEstoqueNegativoRel, &QLabel::linkActivated, this,
            [this] { labelEstoqueNegativoRelClick(); });
    labelEstoqueNegativo->hide();
    labelEstoqueNegativoRel->hide();
    btnVoltar = novo<QPushButton>(this, "btnVoltar", 340, 362, 100, 28);
    btnVoltar->setText(QStringLiteral("Voltar"));
    btnAvancar = novo<QPushButton>(this, "btnAvancar", 450, 362, 100, 28);
    btnAvancar->setText(QStringLiteral("&Avançar"));
    // As the default button it also answers Enter, which FormKeyPress leaves to QDialog.
    btnAvancar->setDefault(true);
    connect(btnVoltar, &QPushButton::clicked, this, [this] { btnVoltarClick(); });
    connect(btnAvancar, &QPushButton::clicked, this, [this] { btnAvancarClick(); });
}

TformRelInventarioFast::~TformRelInventarioFast() = default;

// The page is created without a parent; addWidget hands it to the stack, which owns it from then
// on.
void TformRelInventarioFast::montaPagina1()
{
    tsAssistente = new QWidget;
    tsAssistente->setObjectName(QStringLiteral("tsAssistente"));
    pcPrincipal->addWidget(tsAssistente);
    QLabel *t = rotulo(tsAssistente, QStringLiteral("Assistente"), 10, 6, 500, 24);
    t->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14px"));
    rotulo(tsAssistente,
           QStringLiteral(
               "Esse assistente irá gerar uma listagem de inventário conforme normas estabelecidas em Lei."),
           10, 40, 510, 40);
    rotulo(tsAssistente,
           QStringLiteral(
               "O livro de registro de inventário é numerado sequencialmente. Verifique o número correto "
               "com o seu contador."),
           10, 86, 510, 40);
    rotulo(tsAssistente, QStringLiteral("Livro nº"), 10, 140, 60);
    edtNumLivro = novo<QLineEdit>(tsAssistente, "edtNumLivro", 72, 138, 80, 24);
    // The limit counts characters and does not restrict them to digits; cabecalho passes the text
    // through NumeroLivroInventario before it is used.
    edtNumLivro->setMaxLength(4);
    edtNumLivro->setText(QStringLiteral("1"));
    rotulo(tsAssistente, QStringLiteral("Clique no botão avançar para continuar"), 10, 280, 510);
}

void TformRelInventarioFast::montaPagina2()
{
    tsTipoCalculo = new QWidget;
    tsTipoCalculo->setObjectName(QStringLiteral("tsTipoCalculo"));
    pcPrincipal->addWidget(tsTipoCalculo);
    QLabel *t = rotulo(tsTipoCalculo, QStringLiteral("Tipo de Cálculo"), 10, 6, 500, 24);
    t->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14px"));
    rotulo(tsTipoCalculo,
           QStringLiteral(
               "Normalmente o inventário é calculado pelo custo da última compra ou pelo custo médio. "
               "Consulte o seu contador em caso de dúvidas."),
           10, 36, 510, 40);
    // The three cost choices share the page as parent, so checking one clears the others.
    // UltimaCompra is both the initial choice and the fallback in Opcoes.
    rdbUltimaCompra = novo<QRadioButton>(tsTipoCalculo, "rdbUltimaCompra", 20, 86, 300, 22);
    rdbUltimaCompra->setText(QStringLiteral("Custo da última compra"));
    rdbUltimaCompra->setChecked(true);
    rdbCustoMedio = novo<QRadioButton>(tsTipoCalculo, "rdbCustoMedio", 20, 112, 300, 22);
    rdbCustoMedio->setText(QStringLiteral("Custo médio"));
    rdbPrecoVenda = novo<QRadioButton>(tsTipoCalculo, "rdbPrecoVenda", 20, 138, 300, 22);
    rdbPrecoVenda->setText(QStringLiteral("Preço de venda"));
    rotulo(tsTipoCalculo, QStringLiteral("Modo geração inventário"), 20, 176, 200);
    ComboBoxGeracao = novo<QComboBox>(tsTipoCalculo, "ComboBoxGeracao", 20, 198, 200, 26);
    // Opcoes and ComboBoxGeracaoClick work with the positions 0, 1 and 2 of this list, so
    // reordering or inserting an entry means changing both.
    ComboBoxGeracao->addItems(
        {QStringLiteral("Padrão"), QStringLiteral("Estoque atual"), QStringLiteral("Tabela Interna")});
    // activated fires for the user's choice only. Code that calls setCurrentIndex must adjust the
    // date and year fields itself.
    connect(ComboBoxGeracao, &QComboBox::activated, this, [this] { ComboBoxGeracaoClick(); });
    lblDataBase = rotulo(tsTipoCalculo, QStringLiteral("Data base"), 250, 176, 160);
    // the base date and the year share one place: the date for "Padrão", the year for "Tabela Interna"
    dtpDataBase = novo<QDateEdit>(tsTipoCalculo, "dtpDataBase", 250, 198, 130, 26);
    dtpDataBase->setCalendarPopup(true);
    dtpDataBase->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // Stays empty until "Tabela Interna" is first chosen, when ComboBoxGeracaoClick loads the
    // years.
    cbxYear = novo<QComboBox>(tsTipoCalculo, "cbxYear", 250, 198, 130, 26);
    cbxYear->hide();
}

void TformRelInventarioFast::montaPagina3()
{
    tsImpressao = new QWidget;
    tsImpressao->setObjectName(QStringLiteral("tsImpressao"));
    pcPrincipal->addWidget(tsImpressao);
    QLabel *t = rotulo(tsImpressao, QStringLiteral("Impressão"), 10, 6, 500, 24);
    t->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14px"));
    // Output and order have separate group boxes, which keeps their radio buttons in two
    // independent exclusive sets.
    auto *tipo = novo<QGroupBox>(tsImpressao, "gbTipo", 10, 36, 250, 130);
    tipo->setTitle(QStringLiteral("Tipo"));
    cbImprimir = novo<QRadioButton>(tipo, "cbImprimir", 10, 22, 220, 22);
    cbImprimir->setText(QStringLiteral("Imprimir"));
    cbImprimir->setChecked(true);
    cbPDF = novo<QRadioButton>(tipo, "cbPDF", 10, 46, 220, 22);
    cbPDF->setText(QStringLiteral("Exportar para PDF"));
    cbCSV = novo<QRadioButton>(tipo, "cbCSV", 10, 70, 220, 22);
    cbCSV->setText(QStringLiteral("Exportar para CSV"));
    lblSeparador = rotulo(tipo, QStringLiteral("Separador CSV"), 30, 98, 100);
    edSeparador = novo<QLineEdit>(tipo, "edSeparador", 132, 96, 40, 24);
    edSeparador->setText(QStringLiteral(";"));
    // clicked is not emitted by setChecked, so the initial choice does not run the rules;
    // btnAvancarClick applies them on entering this page.
    for (QRadioButton *b : {cbImprimir, cbPDF, cbCSV})
        connect(b, &QRadioButton::clicked, this, [this] { AplicaRegrasSaida(); });
    auto *ordem = novo<QGroupBox>(tsImpressao, "gbOrdenacao", 270, 36, 260, 70);
    ordem->setTitle(QStringLiteral("Ordenação"));
    rdbPorDescricao = novo<QRadioButton>(ordem, "rdbPorDescricao", 10, 22, 230, 20);
    rdbPorDescricao->setText(QStringLiteral("Por descrição"));
    rdbPorDescricao->setChecked(true);
    rdbPorCodigo = novo<QRadioButton>(ordem, "rdbPorCodigo", 10, 44, 230, 20);
    rdbPorCodigo->setText(QStringLiteral("Por código"));
    auto *outros = novo<QGroupBox>(tsImpressao, "gbOutros", 270, 110, 260, 70);
    outros->setTitle(QStringLiteral("Outros"));
    rbCST = novo<QCheckBox>(outros, "rbCST", 10, 22, 230, 20);
    rbCST->setText(QStringLiteral("Separar por CST"));
    rbTipoProduto = novo<QCheckBox>(outros, "rbTipoProduto", 10, 44, 230, 20);
    rbTipoProduto->setText(QStringLiteral("Separar por Tipo de Produto"));
    // one split at a time
    connect(rbCST, &QCheckBox::toggled, this, [this](bool v) {
        // Unticking the other box emits toggled(false), which the test on v ignores, so the two
        // handlers do not keep calling each other. Both boxes may be clear, meaning no split.
        if (v)
            rbTipoProduto->setChecked(false);
    });
    connect(rbTipoProduto, &QCheckBox::toggled, this, [this](bool v) {
        if (v)
            rbCST->setChecked(false);
    });
    gbEmail = novo<QGroupBox>(tsImpressao, "gbEmail", 10, 190, 520, 80);
    gbEmail->setTitle(QStringLiteral("E-mail"));
    cbEnviarEmail = novo<QCheckBox>(gbEmail, "cbEnviarEmail", 10, 22, 200, 20);
    cbEnviarEmail->setText(QStringLiteral("Enviar por e-mail"));
    edtEmail = novo<QLineEdit>(gbEmail, "edtEmail", 10, 46, 400, 24);
    edtEmail->setEnabled(false);
    connect(cbEnviarEmail, &QCheckBox::clicked, this, [this] { cbEnviarEmailClick(); });
}

// Qt can send a show event more than once. The flag limits FormShow to the first, so a later one
// does not reset the page, the date or the address.
void TformRelInventarioFast::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TformRelInventarioFast::keyPressEvent(QKeyEvent *event)
{
    if (!FormKeyPress(event))
        QDialog::keyPressEvent(event);
}

// Returns true when the key was consumed. Escape closes without gravaEmail, so an address edited
// since the last successful step forward is not stored.
bool TformRelInventarioFast::FormKeyPress(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape)
        return false;
    reject();
    return true;
}

// Puts the wizard in its starting state: first page, no way back, stored address loaded. The base
// date starts from the server's date, not the workstation's clock.
void TformRelInventarioFast::FormShow()
{
    edtEmail->setText(shared::LeParametro(*m_conexao, kParametroEmail));
    pcPrincipal->setCurrentWidget(tsAssistente);
    btnVoltar->setEnabled(false);
    dtpDataBase->setDate(shared::LeDataHoraServidor(m_conexao, u'D').date());
    edtNumLivro->setFocus();
}

// Takes a snapshot of the widgets, so a generation works with one consistent set of choices. It
// can be called on any page; btnAvancarClick already uses it to learn the mode.
TOpcoesInventario TformRelInventarioFast::Opcoes() const
{
    TOpcoesInventario o;
    const int modo = ComboBoxGeracao->currentIndex();
    // Index 1 gives EstoqueAtual and 2 gives TabelaInterna; anything else, including -1 for no
    // selection, falls to Padrao.
    o.modo = modo == 1   ? TModoInventario::EstoqueAtual
             : modo == 2 ? TModoInventario::TabelaInterna
                         : TModoInventario::Padrao;
    o.dataBase = dtpDataBase->date();
    // An empty year list yields 0. The year matters only for TabelaInterna, where it replaces the
    // hidden date field: with "2023" selected, dataBase becomes DataBaseTabelaInterna(2023).
    o.ano = cbxYear->currentText().toInt();
    if (o.modo == TModoInventario::TabelaInterna)
        o.dataBase = DataBaseTabelaInterna(o.ano);
    o.base = rdbCustoMedio->isChecked()   ? TBaseCustoInventario::CustoMedio
             : rdbPrecoVenda->isChecked() ? TBaseCustoInventario::PrecoVenda
                                          : TBaseCustoInventario::UltimaCompra;
    o.separacao = rbTipoProduto->isChecked() ? TSeparacaoInventario::TipoProduto
                  : rbCST->isChecked()       ? TSeparacaoInventario::CST
                                             : TSeparacaoInventario::Nenhuma;
    o.porCodigo = rdbPorCodigo->isChecked();
    o.numLivro = edtNumLivro->text();
    return o;
}

// Stores the text as it stands, with no validation; only ImprimeRelatorio checks it, and only when
// sending is ticked.
void TformRelInventarioFast::gravaEmail()
{
    shared::GravaParametro(*m_conexao, kParametroEmail, edtEmail->text(), QString());
}

// The label of the button changes with the page, but the action is chosen from the current page
// alone. Each completed step stores the address; a refused generation returns before that.
void TformRelInventarioFast::btnAvancarClick()
{
    QWidget *pagina = pcPrincipal->currentWidget();
    if (pagina == tsAssistente) {
        pcPrincipal->setCurrentWidget(tsTipoCalculo);
        btnVoltar->setEnabled(true);
    } else if (pagina == tsTipoCalculo) {
        pcPrincipal->setCurrentWidget(tsImpressao);
        btnAvancar->setText(QStringLiteral("Im&primir"));
        AplicaRegrasSaida();
        // The stock is queried only in EstoqueAtual mode, as the && stops at the first false
        // operand. The warning informs and does not block the generation.
        if (Opcoes().modo == TModoInventario::EstoqueAtual && ExisteEstoqueNegativo(*m_conexao)) {
            labelEstoqueNegativo->show();
            labelEstoqueNegativoRel->show();
        }
    } else {
        // A false result leaves the dialog open on this page, with the choices intact, so the user
        // can correct the input and try again.
        if (!ImprimeRelatorio())
            return;
        gravaEmail();
        accept();
        return;
    }
    gravaEmail();
}

// Undoes what the step forward set up: the button text, the warning and, on the first page, the
// enabled state of this button.
void TformRelInventarioFast::btnVoltarClick()
{
    QWidget *pagina = pcPrincipal->currentWidget();
    if (pagina == tsImpressao) {
        pcPrincipal->setCurrentWidget(tsTipoCalculo);
        btnAvancar->setText(QStringLiteral("&Avançar"));
        // The mode may change on the page being returned to, so the warning is dropped here and
        // decided again on the next step forward.
        labelEstoqueNegativo->hide();
        labelEstoqueNegativoRel->hide();
    } else if (pagina == tsTipoCalculo) {
        pcPrincipal->setCurrentWidget(tsAssistente);
        btnVoltar->setEnabled(false);
    }
}

// Shows the field that the mode needs: 0 the date, 1 neither, 2 the year. The label follows,
// hidden for 1 and reading "Ano" for 2.
void TformRelInventarioFast::ComboBoxGeracaoClick()
{
    const int modo = ComboBoxGeracao->currentIndex();
    if (modo == 1)
        shared::MostraMensagem(
            QStringLiteral("Ao escolher esta opção o Custo de Compra do item será considerado "
                           "conforme preenchido no estoque e não recalculando pelas notas de "
                           "compra."),
            platform::MessageKind::Information);
    // Years are read once and kept for the life of the dialog. While the list is still empty, each
    // new choice of this mode queries again.
    if (modo == 2 && cbxYear->count() == 0) {
        const QStringList anos = AnosInventario(*m_conexao);
        if (anos.isEmpty()) {
            // no stored positions: back to the default mode, so nothing empty is generated
            ComboBoxGeracao->setCurrentIndex(0);
            dtpDataBase->show();
            lblDataBase->show();
            cbxYear->hide();
            shared::MostraMensagem(MensagemSemInventario(), platform::MessageKind::Error);
            return;
        }
        cbxYear->addItems(anos);
        cbxYear->setCurrentIndex(0);
    }
    dtpDataBase->setVisible(modo == 0);
    cbxYear->setVisible(modo == 2);
    lblDataBase->setVisible(modo != 1);
    lblDataBase->setText(modo == 2 ? QStringLiteral("Ano") : QStringLiteral("Data base"));
}

// Matches the separator and e-mail fields to the chosen output; it can be run repeatedly.
void TformRelInventarioFast::AplicaRegrasSaida()
{
    const bool csv = cbCSV->isChecked();
    lblSeparador->setVisible(csv);
    edSeparador->setVisible(csv);
    const bool arquivo = cbPDF->isChecked() || csv;
    gbEmail->setEnabled(arquivo);
    cbEnviarEmail->setEnabled(arquivo);
    // Printing produces no file to attach, so sending is unticked. setChecked does not emit
    // clicked, hence the address field is disabled here too. Going back to PDF or CSV requires
    // ticking the box again.
    if (!arquivo) {
        cbEnviarEmail->setChecked(false);
        edtEmail->setEnabled(false);
    }
}

void TformRelInventarioFast::cbEnviarEmailClick()
{
    edtEmail->setEnabled(cbEnviarEmail->isChecked());
}

TCabecalhoInventario TformRelInventarioFast::cabecalho(const TOpcoesInventario &o)
{
    TCabecalhoInventario c = CabecalhoInventarioEmitente(*m_conexao);
    c.numLivro = NumeroLivroInventario(o.numLivro);
    // In EstoqueAtual mode the date field is hidden and may hold an unrelated day, so the heading
    // takes the server's current date instead of dataBase.
    c.dataAtual = o.modo == TModoInventario::EstoqueAtual ? shared::LeDataHoraServidor(m_conexao, u'D').date()
                                                          : o.dataBase;
    c.mascaraQuant = shared::sFormatoQtde;
    c.mascaraPreco = shared::sFormatoPreco;
    return c;
}

bool TformRelInventarioFast::ImprimeRelatorio()
{
    const bool csv = cbCSV->isChecked();
    // Tested only for CSV, where the separator is used. A blank space is not empty and is
    // accepted.
    if (csv && edSeparador->text().isEmpty()) {
        shared::CaixaMensagem(QStringLiteral("Favor informe um separador"), kTitulo,
                              platform::MbOk | platform::MbIconInformation);
        edSeparador->setFocus();
        return false;
    }
    // an empty address with "Enviar por e-mail" ticked would write the file and send nothing: refused as
    // an invalid one
    const bool enviar = gbEmail->isEnabled() && cbEnviarEmail->isChecked();
    if (enviar && !shared::ValidaEmail(edtEmail->text().trimmed())) {
        shared::MostraMensagem(QStringLiteral("Favor informe um e-mail válido."),
                               platform::MessageKind::Information);
        edtEmail->setFocus();
        return false;
    }
    // Read after the checks, so refused input costs no query; the same options then serve the
    // loading, the files and the e-mail.
    const TOpcoesInventario o = Opcoes();
    std::shared_ptr<platform::report::TableReportData> linhas;
    {
        // The inner block limits the lifetime of aguarde to the loading, so it is gone before any
        // message box or output.
        TAguardeRelatorio aguarde;
        linhas = CarregaInventario(*m_conexao, o);
    }
    m_arquivo = geraSaidas(o, linhas);
    // An empty name is what the printer path returns. There is nothing to mail, announce or open,
    // and true still lets the wizard close.
    if (m_arquivo.isEmpty())
        return true;
    if (enviar)
        shared::TEmail(*m_conexao, EmailInventario(o, edtEmail->text(), m_arquivo), -1);
    // chopped(1) drops the last character of the folder, so "/a/b/" is shown as "/a/b". It
    // requires a non-empty string.
    shared::CaixaMensagem(QStringLiteral("Arquivos Gerados em ") + PastaExportacaoInventario().chopped(1),
                          kTitulo, platform::MbOk | platform::MbIconInformation);
    AbreArquivoGerado(m_arquivo);
    return true;
}

// Sends one set of rows and one heading to the single output chosen. Returns the file name given
// by the PDF or CSV writer, or an empty string after printing.
QString TformRelInventarioFast::geraSaidas(const TOpcoesInventario &o,
                                           const std::shared_ptr<platform::report::TableReportData> &linhas)
{
    const TCabecalhoInventario c = cabecalho(o);
    MarcaInventarioGerado();
    if (cbImprimir->isChecked()) {
        platform::report::Report r;
        MontaRelInventario(r, o.separacao, c, linhas);
        // ImprimeNaImpressora hands over relatorio.prepared(), so the report must be prepared
        // before the call.
        r.prepare();
        ImprimeNaImpressora(r);
        return {};
    }
    const QString pasta = PastaExportacaoInventario();
    if (cbPDF->isChecked())
        return GravaInventarioPdf(o, c, linhas, pasta);
    return GravaInventarioCsv(o, c, linhas, pasta, edSeparador->text());
}

void TformRelInventarioFast::ImprimeNaImpressora(platform::report::Report &relatorio)
{
    platform::report::printToDefaultPrinter(relatorio.prepared());
}

void TformRelInventarioFast::MostraPrevia(platform::report::Report &relatorio)
{
    platform::report::showReportPreview(relatorio, platform::report::ExportAll, this);
}

void TformRelInventarioFast::AbreArquivoGerado(const QString &arquivo)
{
    shared::AbreArquivo(arquivo);
}

// Runs its own query and report, leaving the wizard's page, options and m_arquivo untouched.
void TformRelInventarioFast::labelEstoqueNegativoRelClick()
{
    std::shared_ptr<platform::report::TableReportData> linhas;
    {
        TAguardeRelatorio aguarde;
        linhas = CarregaEstoqueNegativo(*m_conexao);
    }
    platform::report::Report r;
    MontaRelEstoqueNegativo(r);
    platform::db::Query emitente(*m_conexao, shared::SqlEmitente());
    // The report gets two data sets, the issuer's and the rows. Their names are how the layout
    // finds its data, so they must agree with those used in MontaRelEstoqueNegativo.
    r.setDataSet(QString::fromLatin1(shared::NomeDataSetEmitente), LeDadosConsulta(emitente));
    r.setDataSet(QStringLiteral("frxDBDSEstoqueNegativo"), linhas);
    shared::TOpcoesRelatorio opcoes = shared::OpcoesRelatorioPrograma();
    shared::ConfiguraRelatorioPadrao(r, opcoes);
    // The quantity format comes from the program's report options. The test covers a layout
    // without this text, which then simply keeps its own format.
    if (auto *q = r.findText(QStringLiteral("MMEstoqueNegativoQTD_ATUAL")))
        q->displayFormat = opcoes.mascaraQuant;
    MostraPrevia(r);
}

} // namespace tavil::backoffice
