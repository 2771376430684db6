/*
 * Lists stored promotions, imports new ones from the service and prints the sales made under them.
 * The browse loads its list for one reference day, writes the readable texts into the rows in
 * memory and then keeps the article grid in step with the current row. The import form saves the
 * typed settings, fetches into a client object it owns, shows the result and stores it when the
 * user confirms; without a successful fetch there is nothing to store. Both reports share one
 * form, where a flag chosen at construction selects the columns and the bar-code filter. That form
 * lays out the page once and gives it fresh rows and totals each time the queries are loaded.
 */
#include "backoffice/registrations/promotions/ui/promotions_forms.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "backoffice/registrations/promotions/scanntech_settings.h"
#include "platform/core/format.h"
#include "platform/dataset/dataset_error.h"
#include "platform/dataset/field.h"
#include "platform/db/query.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/image_button.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::MessageKind;
namespace rep = platform::report;

namespace {

// Read-only table shared by the browse and the import form. The number of titles sets the number
// of columns, and the selection is one whole row, so the current row stands for one record. The Qt
// parent owns the table, so callers keep a plain pointer and never delete it.
QTableWidget *Grade(QWidget *pai, const char *nome, const QStringList &titulos)
{
    auto *g = new QTableWidget(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setColumnCount(titulos.size());
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    return g;
}

// Fills one existing row from left to right. The caller must set the row count first, because Qt
// does not place an item outside the table's size. The table takes ownership of each new item and
// deletes the one it replaces, so a row can be refilled freely.
void Linha(QTableWidget *g, int r, const QStringList &celulas)
{
    for (int c = 0; c < celulas.size(); ++c)
        g->setItem(r, c, new QTableWidgetItem(celulas[c]));
}

QString Numero(double v)
{
    return platform::FloatToStr(v);
}

} // namespace

// --- browse ---

TFrmBrowsePromocoes::TFrmBrowsePromocoes(platform::db::Connection &conexao, QWidget *parent)
    : TFormPadraoBrowse(parent, &conexao), m_conexao(conexao)
{
    setWindowTitle(QStringLiteral("Cadastro de promoções"));
    setObjectName(QStringLiteral("TFrmBrowsePromocoes"));
    stabela = QStringLiteral("TB_PROMOCOES");
    scampocodigo = QStringLiteral("ID");
    bAjustarColumn = false;
    // the list keeps the newest promotion first
    Ordenar_Activate = false;
    // These actions stay off for this list.
    for (auto *b : {ImageButtonProcura, ImageButtonImprimir, ImageButtonFiltrar, ImageButtonVisualizar})
        b->setEnabled(false);
    // Editing is closed at each entry point: the button and the menu item are hidden here, and the
    // overrides for the edit click and the double click do nothing.
    ImageButtonAlterar->hide();
    MenuItemAlterarCliente->setVisible(false);

    // The SQL has to be in place before Carrega sets its HOJE parameter and opens the list.
    QRYCADASTRO->setSql(SQLBrowsePromocoes());
    // TIPOPROMO and DESCRICAO get their texts from completaTextos after each read, so the query
    // must supply both columns for it to write into.
    DBGridPrincipal->setColumns({{QStringLiteral("ID"), QStringLiteral("ID"), 60},
                                 {QStringLiteral("TIPOPROMO"), QStringLiteral("Tipo"), 110},
                                 {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 480},
                                 {QStringLiteral("QTD"), QStringLiteral("Qtd"), 60},
                                 {QStringLiteral("DET"), QStringLiteral("Valor"), 80},
                                 {QStringLiteral("INICIO"), QStringLiteral("Início"), 80},
                                 {QStringLiteral("FIM"), QStringLiteral("Fim"), 80},
                                 {QStringLiteral("LIMITE"), QStringLiteral("Limite"), 60},
                                 {QStringLiteral("STATUS"), QStringLiteral("Situação"), 100}});
    // A refresh reads the rows again and loses the derived texts, so this hook writes them back
    // even when the refresh was not started by Carrega.
    CDSCADASTRO.afterRefresh = [this](platform::dataset::ClientDataSet &) { completaTextos(); };

    auto *abas = new QTabWidget(centralWidget());
    abas->setObjectName(QStringLiteral("PageControlItens"));
    DBGridItens =
        Grade(abas, "DBGridItens",
              {QStringLiteral("ID"), QStringLiteral("Produto"), QStringLiteral("Código de barras")});
    abas->addTab(DBGridItens, QStringLiteral("Itens promoção"));
    // The article tab joins the base window's own vertical layout, with the list taking two parts
    // of the spare height and the tab one. With any other kind of layout this step is skipped.
    if (auto *layout = qobject_cast<QVBoxLayout *>(centralWidget()->layout())) {
        layout->setStretchFactor(DBGridPrincipal, 2);
        layout->addWidget(abas, 1);
    }

    MenuRelatorios = menuBar()->addMenu(QStringLiteral("Relatórios"));
    MenuRelatorios->setObjectName(QStringLiteral("MenuRelatorios"));
    RelatorioVendas = MenuRelatorios->addAction(QStringLiteral("Relatorio de vendas e descontos"));
    RelatorioVendas->setObjectName(QStringLiteral("RelatorioVendas"));
    RelatorioBarras = MenuRelatorios->addAction(QStringLiteral("Relatório por código de barras"));
    RelatorioBarras->setObjectName(QStringLiteral("RelatorioBarras"));
    // The report dialog is a temporary that lives until exec returns, so each use starts with a
    // new form and its default dates.
    connect(RelatorioVendas, &QAction::triggered, this,
            [this] { TfrmRelPromoScanntechVendas(this, &m_conexao).exec(); });
    connect(RelatorioBarras, &QAction::triggered, this,
            [this] { TfrmRelPromoScanntechBarras(this, &m_conexao).exec(); });
}

// The first showing loads the list for today. If Carrega was called beforehand with another day,
// m_hoje is already valid and that day is kept; showing the window again does not reload either.
void TFrmBrowsePromocoes::FormShow()
{
    TFormPadraoBrowse::FormShow();
    if (!m_hoje.isValid())
        Carrega(QDate::currentDate());
}

// The day is remembered so that reloads after an import, a deletion or a rejection show the states
// on the same day. The parameter must be set before the read, as it is part of the query.
void TFrmBrowsePromocoes::Carrega(const QDate &hoje)
{
    m_hoje = hoje;
    QRYCADASTRO->param(QStringLiteral("HOJE")).setDate(hoje);
    if (CDSCADASTRO.active())
        CDSCADASTRO.refresh();
    else
        CDSCADASTRO.open();
    // Opening has no hook of its own here, so the texts are written explicitly. After a refresh
    // this is a second pass, which does no harm: the texts come from TIPO, QTD and DET, which are
    // left unchanged.
    completaTextos();
    CDSCADASTRO.first();
    // Called directly because the first row may be the promotion already shown.
    // DSCADASTRODataChange would then see the same id and skip the load, leaving articles from
    // before the reload.
    CarregaItens();
}

// Visits each row by moving the data set's own cursor, then returns to the row that was current.
// The cursor moves would otherwise count as selection changes, so m_completando is set for the
// whole walk.
void TFrmBrowsePromocoes::completaTextos()
{
    // The type's label and description are written from the type, quantity and value of each row; the
    // rows stay as read (nothing of this is ever written back).
    if (!CDSCADASTRO.active() || CDSCADASTRO.isEmpty())
        return;
    const int atual = CDSCADASTRO.recNo();
    // Without this flag, DSCADASTRODataChange would query the articles of each row passed on the
    // way.
    m_completando = true;
    // Record numbers start at 1, so the last row is recordCount() itself.
    for (int r = 1; r <= CDSCADASTRO.recordCount(); ++r) {
        CDSCADASTRO.setRecNo(r);
        QString tipopromo, descricao;
        TextosPromocao(CDSCADASTRO.fieldByName(QStringLiteral("TIPO")).asString(),
                       CDSCADASTRO.fieldByName(QStringLiteral("QTD")).asCurrency(),
                       CDSCADASTRO.fieldByName(QStringLiteral("DET")).asCurrency(), tipopromo, descricao);
        CDSCADASTRO.edit();
        CDSCADASTRO.fieldByName(QStringLiteral("TIPOPROMO")).setAsString(tipopromo);
        CDSCADASTRO.fieldByName(QStringLiteral("DESCRICAO")).setAsString(descricao);
        // Trimmed in place so that the grid shows the bare state, without padding.
        CDSCADASTRO.fieldByName(QStringLiteral("STATUS"))
            .setAsString(CDSCADASTRO.fieldByName(QStringLiteral("STATUS")).asString().trimmed());
        CDSCADASTRO.post();
    }
    // Folds the edits into the loaded data, so the derived texts do not remain as pending changes.
    CDSCADASTRO.mergeChangeLog();
    // Cleared before the cursor goes back, so that returning to the original row is handled as a
    // normal move and the articles load if its id differs from m_itensDe.
    m_completando = false;
    CDSCADASTRO.setRecNo(atual);
}

// Callers treat 0 as no promotion: the deletion stops, and the article grid is loaded for id 0. A
// closed data set gives 0 too, so this may be called before the first load.
int TFrmBrowsePromocoes::PromocaoAtual() const
{
    if (!CDSCADASTRO.active() || CDSCADASTRO.isEmpty())
        return 0;
    return int(CDSCADASTRO.fieldByName(QStringLiteral("ID")).asInteger());
}

// Data changes also arrive when the current row stays the same, so the id is compared with the one
// already shown and the articles are queried only on a real move. The starting value of -1 differs
// from the 0 of an empty list, so the first change loads in either case.
void TFrmBrowsePromocoes::DSCADASTRODataChange()
{
    TFormPadraoBrowse::DSCADASTRODataChange();
    if (!m_completando && PromocaoAtual() != m_itensDe)
        CarregaItens();
}

// m_itensDe is set before the query and must always match what the grid shows, since
// DSCADASTRODataChange relies on it to decide whether to load. Setting the row count first creates
// the rows that Linha fills and drops leftovers from a longer list.
void TFrmBrowsePromocoes::CarregaItens()
{
    m_itensDe = PromocaoAtual();
    const auto itens = ItensPromocao(m_conexao, m_itensDe);
    DBGridItens->setRowCount(int(itens.size()));
    for (int r = 0; r < int(itens.size()); ++r)
        Linha(DBGridItens, r,
              {QString::number(itens[size_t(r)].id), itens[size_t(r)].produtonome,
               itens[size_t(r)].codigobarras});
    DBGridItens->resizeColumnsToContents();
}

// The base runs first so that its colours can be adjusted afterwards. The state is read for the
// row being painted, which is usually not the current one.
void TFrmBrowsePromocoes::DBGridPrincipalDrawColumnCell(platform::ui::GridCell &celula)
{
    TFormPadraoBrowse::DBGridPrincipalDrawColumnCell(celula);
    const platform::dataset::Field *status = CDSCADASTRO.findField(QStringLiteral("STATUS"));
    // Cells without a record behind them, or a list without the STATUS column, keep the base's
    // look.
    if (!status || celula.recNo <= 0)
        return;
    // Active and waiting rows in black (the selected one keeps the highlight), rejected ones struck out;
    // expired ones keep the base's drawing.
    const QString s = CDSCADASTRO.valueAt(celula.recNo - 1, status->index()).toString().trimmed();
    if (s == QLatin1String("VENCIDA"))
        return;
    if (!celula.selected)
        celula.fontColor = QColor(Qt::black);
    // Assigned for both outcomes, so a row that is not rejected has any strike-out removed.
    // Rejected rows also get the black text set above.
    celula.strikeOut = s == QLatin1String("REJEITADA");
}

// The list is reloaded however the import form was closed, since its result is not checked. The
// day in use is kept, and the cursor goes to the first row.
void TFrmBrowsePromocoes::ImageButtonNovoClick()
{
    TfrmCadastroPromocoes f(m_conexao, this);
    f.exec();
    Carrega(m_hoje.isValid() ? m_hoje : QDate::currentDate());
}

void TFrmBrowsePromocoes::ImageButtonExcluirClick()
{
    // The id is taken once, before the questions, so both possible actions apply to the promotion
    // that was selected at the click.
    const int id = PromocaoAtual();
    // The enabled state is checked here as well, which covers calls that do not come from the
    // button itself.
    if (id == 0 || !ImageButtonExcluir->isEnabled())
        return;
    const int flags = platform::MbYesNo | platform::MbIconQuestion;
    // Two questions in a row: yes to the first deletes, no leads to the offer to reject, and no to
    // both leaves without touching the data or reloading.
    if (shared::CaixaMensagem(QStringLiteral("Confirma a exclusão definitiva do cadastro selecionado?"),
                              QStringLiteral("Cadastro de promoções"), flags) == platform::AnswerYes) {
        ExcluiPromocao(m_conexao, id);
    } else if (shared::CaixaMensagem(QStringLiteral("Deseja rejeitar esta promoção?"),
                                     QStringLiteral("Cadastro de promoções"), flags) == platform::AnswerYes) {
        RejeitaPromocao(m_conexao, id);
    } else {
        return;
    }
    Carrega(m_hoje.isValid() ? m_hoje : QDate::currentDate());
}

// --- import form ---

TfrmCadastroPromocoes::TfrmCadastroPromocoes(platform::db::Connection &conexao, QWidget *parent)
    : TFPadraoFormGeral(parent, &conexao), m_conexao(conexao)
{
    setWindowTitle(QStringLiteral("Cadastro de promoções"));
    setObjectName(QStringLiteral("TfrmCadastroPromocoes"));
    btngravar->setText(QStringLiteral("Gravar"));
    auto *raiz = new QVBoxLayout(Conteudo());
    auto *config = new QGroupBox(QStringLiteral("Serviço ScannTech"), Conteudo());
    auto *form = new QFormLayout(config);
    // Creates a field and adds it to the form with its label, so the rows appear in the order of
    // the calls below.
    auto edit = [&](const char *nome, const QString &rotulo) {
        auto *e = new QLineEdit(config);
        e->setObjectName(QString::fromLatin1(nome));
        form->addRow(rotulo, e);
        return e;
    };
    edtURL = edit("edtURL", QStringLiteral("Endereço:"));
    edtUsuario = edit("edtUsuario", QStringLiteral("Usuário:"));
    edtSenha = edit("edtSenha", QStringLiteral("Senha:"));
    edtSenha->setEchoMode(QLineEdit::Password);
    edtEmpresa = edit("edtEmpresa", QStringLiteral("Empresa:"));
    edtLoja = edit("edtLoja", QStringLiteral("Loja:"));
    edtCaixa = edit("edtCaixa", QStringLiteral("Caixa:"));
    // At most nine digits, so the largest entry, 999999999, still fits an int when ConfigDigitada
    // converts it. An empty field is allowed while typing and converts to 0.
    for (QLineEdit *e : {edtEmpresa, edtLoja, edtCaixa})
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), e));
    chkEnvioLote = new QCheckBox(QStringLiteral("Envio em lote"), config);
    chkEnvioLote->setObjectName(QStringLiteral("chkEnvioLote"));
    form->addRow(QString(), chkEnvioLote);
    Button1 = new QPushButton(QStringLiteral("Busca ScannTech"), config);
    Button1->setObjectName(QStringLiteral("Button1"));
    form->addRow(Button1);
    raiz->addWidget(config);
    gridCabecalho = Grade(Conteudo(), "gridCabecalho",
                          {QStringLiteral("ID"), QStringLiteral("Tipo"), QStringLiteral("Descrição"),
                           QStringLiteral("Qtd"), QStringLiteral("Valor"), QStringLiteral("Limite"),
                           QStringLiteral("Início"), QStringLiteral("Fim")});
    gridItens = Grade(Conteudo(), "gridItens",
                      {QStringLiteral("ID"), QStringLiteral("Produto"), QStringLiteral("Código de barras")});
    raiz->addWidget(gridCabecalho, 2);
    raiz->addWidget(gridItens, 1);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // Covers selection by mouse and keyboard. Button1Click also calls the same method directly
    // after filling the grid.
    connect(gridCabecalho, &QTableWidget::currentCellChanged, this, [this] { dsCabecalhoDataChange(); });
    resize(900, 620);
}

void TfrmCadastroPromocoes::FormShow()
{
    TFPadraoFormGeral::FormShow();
    const TConfigScannTech c = LeConfigScannTech(m_conexao);
    edtURL->setText(c.url);
    edtUsuario->setText(c.usuario);
    edtSenha->setText(c.senha);
    edtEmpresa->setText(QString::number(c.empresa));
    edtLoja->setText(QString::number(c.loja));
    edtCaixa->setText(QString::number(c.caixa));
    chkEnvioLote->setChecked(c.envioLote);
    // The stored CA bundle is a default: options set on the form before it is shown take
    // precedence.
    if (!c.caBundle.isEmpty() && opcoesHttp.caBundle.isEmpty())
        opcoesHttp.caBundle = c.caBundle;
}

// Starts from the stored settings and overwrites the fields on the form, so values without a field
// here, such as the CA bundle, survive when the result is saved. The password is not trimmed, as
// spaces may belong to it.
TConfigScannTech TfrmCadastroPromocoes::ConfigDigitada() const
{
    TConfigScannTech c = LeConfigScannTech(m_conexao);
    c.url = edtURL->text().trimmed();
    c.usuario = edtUsuario->text().trimmed();
    c.senha = edtSenha->text();
    c.empresa = edtEmpresa->text().toInt();
    c.loja = edtLoja->text().toInt();
    c.caixa = edtCaixa->text().toInt();
    c.envioLote = chkEnvioLote->isChecked();
    return c;
}

void TfrmCadastroPromocoes::Button1Click()
{
    const TConfigScannTech c = ConfigDigitada();
    // The password and the till number are not required. Leaving here happens before aAppi is
    // reset, so an earlier fetch can still be stored.
    if (c.url.isEmpty() || c.usuario.isEmpty() || c.empresa <= 0 || c.loja <= 0) {
        shared::MostraMensagem(
            QStringLiteral("Informe o endereço, o usuário, a empresa e a loja do serviço ScannTech."),
            MessageKind::Information);
        return;
    }
    // Saved before the fetch, so the typed settings are kept even if the service cannot be
    // reached.
    GravaConfigScannTech(m_conexao, c);
    // The previous result is dropped first. If the new fetch fails, aAppi stays null and
    // btngravarClick refuses to store, rather than storing the older promotions.
    aAppi.reset();
    auto cliente = std::make_unique<TScannTech>(c.usuario, c.senha, c.empresa, c.loja, c.caixa, c.url,
                                                c.envioLote, m_conexao, opcoesHttp);
    try {
        cliente->BuscaPromocoes();
    } catch (const EScannTech &e) {
        shared::MostraMensagem(e.mensagem(), MessageKind::Error);
        return;
    }
    // The client becomes the form's own only after a successful fetch. The promotion list used
    // below belongs to it, so the reference is valid as long as aAppi is not replaced.
    aAppi = std::move(cliente);
    const auto &promocoes = aAppi->ListaPromocoes();
    gridCabecalho->setRowCount(int(promocoes.size()));
    for (int r = 0; r < int(promocoes.size()); ++r) {
        const TSTPromocoes &p = promocoes[size_t(r)];
        QString tipo, descricao;
        // The same two texts go into the description and into the Qtd and Valor columns, so they
        // always agree.
        const QString qtd = Numero(p.QTD);
        const QString det = Numero(p.Det);
        switch (p.TipoPromocao) {
        case PRECIO_FIJO:
            tipo = QStringLiteral("PREÇO FIXO");
            // Fixed price has its own wording here instead of DescricaoTipoPromocao. With the
            // texts 3 and 10 it reads "Levando 3 unidades de qualquer um dos itens PAGA um total
            // de R$ 10", after a leading space.
            descricao = QStringLiteral(" Levando ") + qtd +
                        QStringLiteral(" unidades de qualquer um dos itens PAGA um total de R$ ") + det;
            break;
        case DESCUENTO_VARIABLE:
            tipo = QStringLiteral("DESCONTO");
            descricao = DescricaoTipoPromocao(DESCUENTO_VARIABLE, qtd, det);
            break;
        case LLEVA_PAGA:
            tipo = QStringLiteral("LEVA E PAGA");
            descricao = DescricaoTipoPromocao(LLEVA_PAGA, qtd, det);
            break;
        // Other types leave both texts empty; their row still shows the id, numbers and dates.
        default:
            break;
        }
        Linha(gridCabecalho, r,
              {QString::number(p.ID), tipo, descricao, qtd, det, QString::number(p.LimitePorCupom),
               p.Inicio.toString(QStringLiteral("dd/MM/yyyy")),
               p.Fim.toString(QStringLiteral("dd/MM/yyyy"))});
    }
    gridCabecalho->resizeColumnsToContents();
    if (!promocoes.empty())
        gridCabecalho->setCurrentCell(0, 0);
    // Qt signals a cell change only when the current cell really changes. After a second fetch the
    // selection may already be at the first cell, so the articles are filled explicitly; with no
    // promotions this empties their grid.
    dsCabecalhoDataChange();
}

// Shows the articles of the selected promotion by scanning the client's complete article list. The
// grid row is used as an index into ListaPromocoes, so both must stay in the same order and the
// grid must not be sorted.
void TfrmCadastroPromocoes::dsCabecalhoDataChange()
{
    // Emptied before the check, so no articles remain on display when there is no client.
    gridItens->setRowCount(0);
    if (!aAppi)
        return;
    const int r = gridCabecalho->currentRow();
    const int id =
        r >= 0 && r < int(aAppi->ListaPromocoes().size()) ? aAppi->ListaPromocoes()[size_t(r)].ID : 0;
    int linha = 0;
    int numero = 0;
    for (const TSTPromocoesItens &i : aAppi->ListaItensPromocao()) {
        // Counts every article, not just the matching ones, so the ID column is the position in
        // the whole fetched list. With articles of promotions 7, 7 and 9, selecting 9 shows one
        // row numbered 3.
        ++numero;
        if (i.IDPromocao != id)
            continue;
        gridItens->setRowCount(linha + 1);
        Linha(gridItens, linha++, {QString::number(numero), i.NomeProduto, i.CodigoBarras});
    }
    gridItens->resizeColumnsToContents();
}

void TfrmCadastroPromocoes::btngravarClick()
{
    TFPadraoFormGeral::btngravarClick();
    if (!aAppi) {
        shared::MostraMensagem(QStringLiteral("Busque as promoções no ScannTech antes de gravar."),
                               MessageKind::Information);
        return;
    }
    // Stores everything that was fetched, including the benefit articles that the form does not
    // display; the selected row plays no part. If this throws, the lines below are not reached and
    // the form stays open with its data.
    aAppi->GravaPromocoes(aAppi->ListaPromocoes(), aAppi->ListaItensPromocao(),
                          aAppi->ListaItensBeneficios());
    Modal = platform::ui::mrOk;
    accept();
}

// --- reports ---

TfrmRelPromoScanntechVendas::TfrmRelPromoScanntechVendas(QWidget *parent, platform::db::Connection *conexao,
                                                         bool porCodigoBarras)
    : TformRelPadraoPeriodoFast(parent, conexao), m_porCodigoBarras(porCodigoBarras)
{
    setWindowTitle(porCodigoBarras ? QStringLiteral("Relatório Scanntech por código de barras")
                                   : QStringLiteral("Relatório Scanntech de vendas e descontos"));
    setObjectName(porCodigoBarras ? QStringLiteral("TfrmRelPromoScanntechBarras")
                                  : QStringLiteral("TfrmRelPromoScanntechVendas"));
    dtpInicial->setDate(QDate::currentDate());
    dtpFinal->setDate(QDate::currentDate());
    // The extra filters go into the base form's group box, after what it already holds.
    auto *caixa = GroupBoxPrincipal1->layout();
    chkAgrupado = new QCheckBox(QStringLiteral("Agrupado por cupom"), GroupBoxPrincipal1);
    chkAgrupado->setObjectName(QStringLiteral("chkAgrupado"));
    edtCodigoBarras = new QLineEdit(GroupBoxPrincipal1);
    edtCodigoBarras->setObjectName(QStringLiteral("edtCodigoBarras"));
    edtCodigoBarras->setPlaceholderText(QStringLiteral("Código de barras"));
    edtCodigoBarras->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,20}")), edtCodigoBarras));
    // The field exists in both reports so that the pointer is always valid, but it is shown, and
    // later read, only in the bar-code one.
    edtCodigoBarras->setVisible(porCodigoBarras);
    if (caixa) {
        caixa->addWidget(chkAgrupado);
        caixa->addWidget(edtCodigoBarras);
    }

    // The layout goes on the report's first page, which the base must have created before this
    // body runs.
    rep::ReportPage &pagina = *frxReportPrincipal->pages.front();
    rep::Band &titulo = pagina.addBand(rep::BandKind::ReportTitle, QStringLiteral("RTTitulo"), 26);
    titulo
        .addText(QStringLiteral("MMTitulo"), 0, 0, 700, 22,
                 QStringLiteral("Relatório de vendas e descontos com promoções"))
        .style.bold = true;
    // One report column. campo gives both the names of its texts and the data field: QTD becomes
    // MMTitQTD, MMQTD and [frxDBVendas.QTD], so it must match a field name listed in
    // CarregaConsultas.
    struct Coluna
    {
        const char *titulo;
        const char *campo;
        double largura;
    };
    std::vector<Coluna> colunas = {{"Loja", "LOJA", 30},
                                   {"Data", "DATA", 60},
                                   {"Promoção", "PROMOCAO", 170},
                                   {"Código de barras", "COD_BARRA", 90},
                                   {"Qtd", "QTD", 40}};
    // The sixth column is where the reports differ: amount paid in the bar-code report, discount
    // in the other. The data carries both, so the choice is made here alone.
    colunas.push_back(porCodigoBarras ? Coluna{"Vlr pago", "VLR_PAGO", 60}
                                      : Coluna{"Desconto", "DESCONTO", 60});
    colunas.push_back({"Produto", "PRODUTO", 150});
    colunas.push_back({"Vlr Unitário", "VLR_UNIT", 60});
    if (porCodigoBarras)
        colunas.push_back({"Cupom", "CUPOM", 50});
    rep::Band &cabecalho = pagina.addBand(rep::BandKind::ColumnHeader, QStringLiteral("CHColunas"), 20);
    rep::Band &dados = pagina.addBand(rep::BandKind::MasterData, QStringLiteral("MDVendas"), 18);
    // Must be the name under which CarregaConsultas registers the rows.
    dados.dataSet = QStringLiteral("frxDBVendas");
    // rows alternate white and light grey
    dados.beforePrint = [this](rep::Band &b) {
        b.fill = frxReportPrincipal->line() % 2 == 0 ? QColor(0xF2, 0xF2, 0xF2) : QColor(Qt::white);
    };
    // Each column starts where the previous one ends, and the heading and the value share the same
    // x. With widths 30, 60 and 170 the first four columns start at 0, 30, 90 and 260.
    double x = 0;
    for (const Coluna &c : colunas) {
        cabecalho
            .addText(QStringLiteral("MMTit%1").arg(QString::fromLatin1(c.campo)), x, 0, c.largura, 18,
                     QString::fromUtf8(c.titulo))
            .style.bold = true;
        dados.addText(QStringLiteral("MM%1").arg(QString::fromLatin1(c.campo)), x, 0, c.largura, 16,
                      QStringLiteral("[frxDBVendas.%1]").arg(QString::fromLatin1(c.campo)));
        x += c.largura;
    }
    rep::Band &rodape = pagina.addBand(rep::BandKind::Summary, QStringLiteral("SBTotal"), 20);
    rodape
        .addText(QStringLiteral("MMTotal"), 0, 0, 300, 18,
                 QStringLiteral("TOTAL   R$ [TOTAL_VALOR]   Qtd [TOTAL_QTD]"))
        .style.bold = true;
    // Defined empty so that the names in the total line exist before the first load;
    // CarregaConsultas puts in the real totals.
    frxReportPrincipal->setVariable(QStringLiteral("TOTAL_VALOR"), QString());
    frxReportPrincipal->setVariable(QStringLiteral("TOTAL_QTD"), QString());
}

// The dates are set after the base's own FormShow, so they replace whatever it left there.
void TfrmRelPromoScanntechVendas::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    // Both dates start on today.
    dtpInicial->setDate(QDate::currentDate());
    dtpFinal->setDate(QDate::currentDate());
}

// Reads the period and filters from the form, then replaces the report's rows and totals. The bar
// code is passed as empty text in the sales report, where its field is hidden.
void TfrmRelPromoScanntechVendas::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    TFiltroRelPromocao f{dtpInicial->date(), dtpFinal->date(), chkAgrupado->isChecked(), m_porCodigoBarras,
                         m_porCodigoBarras ? edtCodigoBarras->text().trimmed() : QString()};
    try {
        m_linhas = RelatorioPromocoesVendas(Conexao(), f);
    } catch (const std::runtime_error &e) {
        shared::MostraMensagem(QString::fromUtf8(e.what()), MessageKind::Information);
        // Ends the load after the message. m_linhas, the data set and the totals have not been
        // touched at this point, so they keep the values of the previous load.
        throw platform::dataset::Abort();
    }
    // Values are matched to these names by position, so addRow below must follow exactly this
    // order.
    auto dados = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("LOJA"), QStringLiteral("DATA"), QStringLiteral("PROMOCAO"),
                    QStringLiteral("COD_BARRA"), QStringLiteral("QTD"), QStringLiteral("DESCONTO"),
                    QStringLiteral("VLR_PAGO"), QStringLiteral("PRODUTO"), QStringLiteral("VLR_UNIT"),
                    QStringLiteral("CUPOM")});
    Currency total, qtd;
    for (const TLinhaRelPromocao &l : m_linhas) {
        // Amount paid for the line: 3 units at 5.00 with a discount of 2.50 give 12.50.
        // TOTAL_VALOR adds up these amounts in both reports, including the one whose column shows
        // the discount.
        const Currency pago = l.vlr_unit * l.qtd_item - l.vlr_desc;
        total += pago;
        qtd += l.qtd_item;
        dados->addRow({QStringLiteral("1"), l.dt_emissao.toString(QStringLiteral("dd/MM/yyyy")), l.promocao,
                       l.cod_barra, platform::FormatFloat(QStringLiteral("0.00"), l.qtd_item),
                       platform::FormatFloat(QStringLiteral("#,##0.00"), l.vlr_desc),
                       platform::FormatFloat(QStringLiteral("#,##0.00"), pago), l.produto,
                       platform::FormatFloat(QStringLiteral("#,##0.00"), l.vlr_unit),
                       QString::number(l.nf_numero)});
    }
    frxReportPrincipal->setDataSet(QStringLiteral("frxDBVendas"), dados);
    frxReportPrincipal->setVariable(QStringLiteral("TOTAL_VALOR"),
                                    platform::FormatFloat(QStringLiteral("#,##0.00"), total));
    frxReportPrincipal->setVariable(QStringLiteral("TOTAL_QTD"),
                                    platform::FormatFloat(QStringLiteral("0.00"), qtd));
}

// Differs from its base in the flag alone, which selects the title, the paid and receipt columns
// and the bar-code filter.
TfrmRelPromoScanntechBarras::TfrmRelPromoScanntechBarras(QWidget *parent, platform::db::Connection *conexao)
    : TfrmRelPromoScanntechVendas(parent, conexao, true)
{
}

} // namespace tavil::backoffice
