/*
 * Lets the user choose one kind of source document, mark some of them and hand them to an invoice.
 * SelecionaOrigem is the hub: it stores the origin, resets the period and search, and has
 * CarregaLista read the rows into m_linhas, which MostraLista draws through Visivel. The marks
 * live in m_linhas, so filtering keeps them and reading the list again drops them. AbreOrigens
 * uses sCFOP and sIndPres takes part in choosing an NF-e, so both must be set before the window is
 * shown. btnGravarClick makes the last checks and accepts; Marcados and Opcoes then give the
 * result.
 */
#include "form_importacoes.h"

#include "backoffice/documents/sale/imports/documentos_importaveis.h"
#include "backoffice/documents/sale/imports/relatorio_entrega_futura.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/stock_checks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/parameters/document_routines.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace tavil::backoffice::sale_imports {

using platform::Currency;
using platform::db::Query;

namespace {

struct OrigemLista
{
    // The code is also the button's id in RadioGroupOrigem, so idClicked hands it straight to
    // SelecionaOrigem. The codes have a gap, 9 being followed by 11, so a position in the table
    // cannot stand in for a code.
    int codigo;
    const char *titulo;
};
// The codes are stored with every imported line (IMPORTACAO_TIPO).
const OrigemLista kOrigens[] = {
    {0, "Cupom fiscal"},
    {1, "NFCe/SAT"},
    {2, "DAV (Orçamento/Pedido)"},
    {3, "Pré-Venda"},
    {4, "DAV-OS (Ordem de Serviço)"},
    {5, "NF de Venda a Consumidor(Modelo 02)"},
    {6, "NFe"},
    {7, "Kit"},
    {8, "Locação/Contrato"},
    {9, "Itens NF Compra"},
    {11, "Ótica"},
};

QString Valor(Currency c)
{
    return QuantidadeRelatorio(c);
}

// The list's columns the search reads, counted after the mark: the document's number and the name (the
// customer's, or the kit's description); -1 where the origin has none.
struct ColunasBusca
{
    // The positions count in Linha::textos, not in the grid: a DAV's name at 5 is the sixth text
    // and stands in grid column 6, after the mark. A column added or moved in CarregaLista needs
    // the same change here, or the search reads the wrong text.
    int origem, numero, nome;
};
const ColunasBusca kColunasBusca[] = {
    {oiCupom, 0, 5}, {oiNFCeSAT, 0, 5}, {oiDAV, 0, 5},     {oiPreVenda, 0, 4}, {oiDAVOS, 0, 4},
    {oiNFe, 0, 5},   {oiKit, 0, 1},     {oiLocacao, 0, 3}, {oiReceita, 0, 2},
};
ColunasBusca ColunasDaOrigem(int origem)
{
    for (const ColunasBusca &c : kColunasBusca)
        if (c.origem == origem)
            return c;
    // An origin without an entry, such as 5, 9 or none chosen, leaves numero and nome empty in
    // CarregaLista, so no typed text matches them.
    return {origem, -1, -1};
}

// Only tests the text; the parsed value is dropped and the search goes on comparing characters.
// "00123" passes, while "12/3", an empty text or a number beyond 64 bits does not.
bool NumeroInteiro(const QString &texto)
{
    bool ok = false;
    texto.toLongLong(&ok);
    return ok;
}

} // namespace

TFNFVendaImportacoes::TFNFVendaImportacoes(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("TFNFVendaImportacoes"));
    setWindowTitle(QStringLiteral("Importação para a Nota Fiscal"));
    resize(900, 560);
    auto *v = new QVBoxLayout(this);

    gbOrigem = new QGroupBox(QStringLiteral("Origem"), this);
    gbOrigem->setObjectName(QStringLiteral("gbOrigem"));
    auto *g = new QGridLayout(gbOrigem);
    RadioGroupOrigem = new QButtonGroup(this);
    int i = 0;
    for (const OrigemLista &o : kOrigens) {
        auto *r = new QRadioButton(QString::fromUtf8(o.titulo), gbOrigem);
        r->setObjectName(QStringLiteral("rbOrigem%1").arg(o.codigo));
        RadioGroupOrigem->addButton(r, o.codigo);
        g->addWidget(r, i / 3, i % 3);
        ++i;
    }
    v->addWidget(gbOrigem);

    auto *filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Localização:"), this));
    MaskEditPesquisa = new QLineEdit(this);
    MaskEditPesquisa->setObjectName(QStringLiteral("MaskEditPesquisa"));
    MaskEditPesquisa->installEventFilter(this);
    filtro->addWidget(MaskEditPesquisa, 1);
    filtro->addWidget(new QLabel(QStringLiteral("Data Inicial"), this));
    dtpInicial = new QDateEdit(this);
    dtpInicial->setObjectName(QStringLiteral("dtpInicial"));
    dtpInicial->setCalendarPopup(true);
    dtpInicial->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    filtro->addWidget(dtpInicial);
    filtro->addWidget(new QLabel(QStringLiteral("Data Final"), this));
    dtpFinal = new QDateEdit(this);
    dtpFinal->setObjectName(QStringLiteral("dtpFinal"));
    dtpFinal->setCalendarPopup(true);
    dtpFinal->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    filtro->addWidget(dtpFinal);
    btnFiltrar = new QPushButton(QStringLiteral("Filtrar"), this);
    btnFiltrar->setObjectName(QStringLiteral("btnFiltrar"));
    filtro->addWidget(btnFiltrar);
    v->addLayout(filtro);

    DBGridOrigem = new QTableWidget(0, 0, this);
    DBGridOrigem->setObjectName(QStringLiteral("DBGridOrigem"));
    DBGridOrigem->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridOrigem->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridOrigem->verticalHeader()->hide();
    DBGridOrigem->installEventFilter(this);
    v->addWidget(DBGridOrigem, 1);
    gbDAV_OBS = new QGroupBox(QStringLiteral("Observação DAV"), this);
    gbDAV_OBS->setObjectName(QStringLiteral("gbDAV_OBS"));
    auto *obs = new QVBoxLayout(gbDAV_OBS);
    dbmmoOBSDAV = new QTextEdit(gbDAV_OBS);
    dbmmoOBSDAV->setObjectName(QStringLiteral("dbmmoOBSDAV"));
    dbmmoOBSDAV->setReadOnly(true);
    dbmmoOBSDAV->setMaximumHeight(70);
    obs->addWidget(dbmmoOBSDAV);
    gbDAV_OBS->hide();
    v->addWidget(gbDAV_OBS);

    auto *marcar = new QHBoxLayout;
    btnMarcar = new QPushButton(QStringLiteral("Marcar todas"), this);
    btnMarcar->setObjectName(QStringLiteral("btnMarcar"));
    btnDesmarcar = new QPushButton(QStringLiteral("Desmarcar Todas"), this);
    btnDesmarcar->setObjectName(QStringLiteral("btnDesmarcar"));
    chbxDAVsValidos = new QCheckBox(QStringLiteral("DAVs válidos"), this);
    chbxDAVsValidos->setObjectName(QStringLiteral("chbxDAVsValidos"));
    chbxDAVsValidos->setChecked(true);
    chbxImportarObs = new QCheckBox(QStringLiteral("Importar observações para a nota"), this);
    chbxImportarObs->setObjectName(QStringLiteral("chbxImportarObs"));
    chbxXped = new QCheckBox(QStringLiteral("Vincular Xped/nItem"), this);
    chbxXped->setObjectName(QStringLiteral("chbxXped"));
    for (QWidget *w : std::initializer_list<QWidget *>{btnMarcar, btnDesmarcar, chbxDAVsValidos,
                                                       chbxImportarObs, chbxXped})
        marcar->addWidget(w);
    marcar->addStretch();
    btnGravar = new QPushButton(QStringLiteral("Importar"), this);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    // Stays off until MostraLista has a row to show. Enter in an empty list then has no effect
    // either, because click() does nothing on a disabled button.
    btnGravar->setEnabled(false);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    marcar->addWidget(btnGravar);
    marcar->addWidget(btnCancelar);
    // no cancel button is shown: closing the window (or Escape) gives up the import
    btnCancelar->hide();
    v->addLayout(marcar);

    connect(RadioGroupOrigem, &QButtonGroup::idClicked, this, &TFNFVendaImportacoes::SelecionaOrigem);
    connect(btnFiltrar, &QPushButton::clicked, this, &TFNFVendaImportacoes::Filtra);
    // setChecked() does not raise clicked, so AbreOrigens can set the box from the stored
    // parameter without starting another read. A click by the user selects the current origin
    // again, which reads the list anew and drops the marks.
    connect(chbxDAVsValidos, &QCheckBox::clicked, this, [this] { SelecionaOrigem(m_origem); });
    connect(MaskEditPesquisa, &QLineEdit::textEdited, this, &TFNFVendaImportacoes::Posiciona);
    connect(DBGridOrigem, &QTableWidget::currentCellChanged, this, &TFNFVendaImportacoes::MostraObservacao);
    connect(DBGridOrigem, &QTableWidget::cellDoubleClicked, this,
            [this](int linha, int) { InverteMarcacao(linha); });
    // both walk the rows the filter shows
    const auto marcaTodas = [this](bool marca) {
        for (Linha &l : m_linhas)
            if (Visivel(l))
                l.marcado = marca;
        MostraLista();
    };
    connect(btnMarcar, &QPushButton::clicked, this, [marcaTodas] { marcaTodas(true); });
    connect(btnDesmarcar, &QPushButton::clicked, this, [marcaTodas] { marcaTodas(false); });
    connect(btnGravar, &QPushButton::clicked, this, &TFNFVendaImportacoes::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // No origin is chosen yet, so the grid gets no columns. The call has to stay last, because
    // SelecionaOrigem uses most of the widgets created above.
    SelecionaOrigem(-1);
}

bool TFNFVendaImportacoes::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == DBGridOrigem && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Space) {
            InverteMarcacao(DBGridOrigem->currentRow());
            return true;
        }
        // Enter in the list presses "Importar"
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            btnGravar->click();
            return true;
        }
    }
    // a click in the search with only the valid DAVs listed tells how to find the expired ones
    if (objeto == MaskEditPesquisa && evento->type() == QEvent::MouseButtonPress && m_origem == oiDAV &&
        chbxDAVsValidos->isChecked())
        MaskEditPesquisa->setToolTip(
            QStringLiteral("Para pesquisar DAVs vencidos, desmarque a opção \"DAVs válidos\""));
    return QDialog::eventFilter(objeto, evento);
}

void TFNFVendaImportacoes::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Preparing the origins then would read the list again and lose the marks, so it is
    // done only when the program shows the window.
    if (!evento->spontaneous())
        AbreOrigens();
}

namespace {
const QString kDAVsValidos = QStringLiteral("NFV_IMPORTACAO_DAV_VALIDOS");
const QString kDescricaoDAVsValidos = QStringLiteral("Carrega somente os DAVs validos.");
} // namespace

// Settles which origins this invoice may use, then selects the current one again, which reads its
// list. Hiding follows the installation's settings, while enabling follows mainly the invoice's
// CFOP, so a button can be visible and still not be available.
void TFNFVendaImportacoes::AbreOrigens()
{
    const auto origem = [this](int codigo) { return RadioGroupOrigem->button(codigo); };
    gbOrigem->setEnabled(true);
    m_filtrarDatas = false;
    m_filtro = Filtro::Nenhum;
    const bool versao400 =
        shared::LeParametro(m_conexao, QStringLiteral("NFE-VERSAO")).trimmed() == QLatin1String("4.00");
    if (!versao400)
        for (int o : {5, int(oiNFe)})
            origem(o)->hide();
    // with an active fiscal printer the orders and pre-sales come through it, unless services may be imported
    if (shared::ExisteImpressoraFiscalAtiva() &&
        shared::LeParametro(m_conexao, QStringLiteral("ECF_IMPORTAR_SERVICO")).trimmed() ==
            QLatin1String("N"))
        for (int o : {int(oiDAV), int(oiPreVenda), int(oiDAVOS)})
            origem(o)->hide();
    // coupons and NFC-e/SAT sales only into an invoice of CFOP 5929 or 6929, the other documents only into
    // any other (an NF-e is not offered again once such an invoice turned it off)
    const QString cfop = sCFOP.trimmed();
    // With 5929, coupons and NFC-e/SAT sales are enabled, and DAVs, service orders, pre-sales and
    // NF-e are disabled. With 5102 the first two are disabled, and DAVs, service orders, pre-sales
    // and code 5 are enabled. Kits, rentals and purchase items are left as they are.
    const bool cfopCupom = cfop == QLatin1String("5929") || cfop == QLatin1String("6929");
    for (int o : {int(oiCupom), int(oiNFCeSAT)})
        origem(o)->setEnabled(cfopCupom);
    if (!cfopCupom)
        for (int o : {int(oiDAV), int(oiDAVOS), int(oiPreVenda), 5})
            origem(o)->setEnabled(true);
    else
        for (int o : {int(oiDAV), int(oiDAVOS), int(oiPreVenda), int(oiNFe)})
            origem(o)->setEnabled(false);
    SelecionaOrigem(m_origem);
    // The CFOP step above may have enabled code 5 whatever the version, so it is turned off again
    // here.
    if (!versao400)
        origem(5)->setEnabled(false);
    // A blank parameter is stored as S on first use, which makes valid DAVs the default. Any
    // stored value other than S unticks the box.
    QString davsValidos = shared::LeParametro(m_conexao, kDAVsValidos).trimmed();
    if (davsValidos.isEmpty()) {
        davsValidos = QStringLiteral("S");
        shared::GravaParametro(m_conexao, kDAVsValidos, davsValidos, kDescricaoDAVsValidos);
    }
    chbxDAVsValidos->setChecked(davsValidos == QLatin1String("S"));
    origem(oiReceita)->setVisible(shared::EmitenteRamoOtica(m_conexao));
}

// Every change of origin comes through here: the radio buttons, a click on "DAVs válidos", the
// constructor and AbreOrigens. Unless it returns early, a call starts over with period, search
// text, filter and list, so earlier marks are gone even when the origin stays the same.
void TFNFVendaImportacoes::SelecionaOrigem(int origem)
{
    // The refusal comes before m_origem is set, so the previous origin stays in force.
    // m_presencaRecusada tells this case from the user giving up, since both end in reject().
    if (origem == oiNFe && sIndPres.trimmed() != QLatin1String("5")) {
        shared::MostraMensagem(
            QStringLiteral("Somente é permitida importação de NFe para Indicador de Presença 5 - "
                           "Operação presencial, fora do estabelecimento"),
            platform::MessageKind::Information);
        m_presencaRecusada = true;
        reject();
        return;
    }
    m_origem = origem;
    // button() gives null for -1, the state before any origin is chosen. When the call does not
    // come from the radio group, setChecked() brings the button in line without raising idClicked,
    // so this method is not entered again.
    if (QAbstractButton *b = RadioGroupOrigem->button(origem))
        b->setChecked(true);
    // model-02 notes are not in the database: they are typed as references of the invoice
    if (origem == 5 && abreModelo02) {
        // A true answer closes the picker through reject(), as no document of the list is taken;
        // false leaves it open. When abreModelo02 is not set, the code goes on to an empty list.
        if (abreModelo02())
            reject();
        return;
    }
    // the items of a purchase have no list here: the purchase search takes them, and the picker closes
    if (origem == 9 && abreItensCompra) {
        reject();
        abreItensCompra();
        return;
    }
    chbxDAVsValidos->setVisible(origem == oiDAV);
    chbxXped->setVisible(origem == oiDAV);
    chbxImportarObs->setVisible(origem == oiDAV || origem == oiDAVOS || origem == oiReceita);
    gbDAV_OBS->setVisible(origem == oiDAV || origem == oiDAVOS || origem == oiReceita);
    gbDAV_OBS->setTitle(origem == oiReceita ? QStringLiteral("Observação receita")
                                            : QStringLiteral("Observação DAV"));
    // The period ends at dt_filtrar and starts 180 days earlier: 30/06/2024 gives 02/01/2024.
    // CarregaLista passes both dates on to the statement, so they are set before it runs.
    dtpInicial->setDate(dt_filtrar.addDays(-180));
    dtpFinal->setDate(dt_filtrar);
    // clear() does not raise textEdited, so Posiciona does not run against the old list.
    MaskEditPesquisa->clear();
    m_filtrarDatas = false;
    m_filtro = Filtro::Nenhum;
    CarregaLista();
    // Remembers the period the list was read for; Filtra compares new dates with it to decide
    // whether the DAVs must be read again.
    m_davInicial = dtpInicial->date();
    m_davFinal = dtpFinal->date();
}

// Reads the current origin into m_linhas and sets up the grid's columns. Each branch prepares its
// statement and names its fields, and carrega turns every record into a Linha. The titles and the
// fields of a branch must agree in number and order, because the grid pairs them by position.
void TFNFVendaImportacoes::CarregaLista()
{
    m_linhas.clear();
    QStringList titulos;
    const TFiltroImportaveis filtro{dt_filtrar,
                                    dtpInicial->date(),
                                    dtpFinal->date(),
                                    bBraskNovo,
                                    chbxDAVsValidos->isChecked(),
                                    shared::LeParametro(m_conexao, QStringLiteral("NFE-AMBIENTE"))};
    // The rows of the statement (values bound) with their list texts in the columns' order.
    enum TipoColuna { Texto, Data, Hora, Valor };
    struct Coluna
    {
        const char *campo;
        TipoColuna tipo;
    };
    const QDate hojeLista = hoje();
    const auto carrega = [this, hojeLista](Query &q, const char *campoId, const char *campoCliente,
                                           const char *campoVendedor, std::initializer_list<Coluna> colunas,
                                           const char *campoNome = nullptr,
                                           const char *campoForma = nullptr) {
        const auto campo = [&q](const char *nome) { return q.field(QString::fromLatin1(nome)); };
        for (q.open(); !q.eof(); q.next()) {
            Linha l;
            // A null field name means the origin has no such value: customer and seller then
            // become 0 and the name stays empty, as does formaPagto with 0 below.
            l.doc = {campo(campoId).asInteger(), campoCliente ? int(campo(campoCliente).asInteger()) : 0,
                     campoVendedor ? int(campo(campoVendedor).asInteger()) : 0,
                     campoNome ? campo(campoNome).asString().trimmed() : QString()};
            l.formaPagto = campoForma ? int(campo(campoForma).asInteger()) : 0;
            // The row's date is its first valid date column, and Visivel holds it against the
            // period. For a DAV that is normally DT_PEDIDO, listed before DT_VALIDA; swapping the
            // two would filter by validity instead.
            for (const Coluna &c : colunas)
                if (c.tipo == Data && !l.data.isValid())
                    l.data = campo(c.campo).asDate();
            // a DAV whose validity ended before today
            if (m_origem == oiDAV) {
                // The last day still counts: a validity of 10/05 is not expired on 10/05 but is on
                // 11/05. A DAV without a validity date is never marked as expired.
                const QDate validade = campo("DT_VALIDA").asDate();
                l.vencido = validade.isValid() && validade < hojeLista;
            }
            // The enumerator Valor hides the function of that name inside this method, hence the
            // qualified sale_imports::Valor.
            for (const Coluna &c : colunas)
                l.textos << (c.tipo == Data ? campo(c.campo).asDate().toString(QStringLiteral("dd/MM/yyyy"))
                             : c.tipo == Hora
                                 ? campo(c.campo).asVariant().toTime().toString(QStringLiteral("HH:mm"))
                             : c.tipo == Valor ? sale_imports::Valor(campo(c.campo).asCurrency())
                                               : campo(c.campo).asString().trimmed());
            m_linhas.push_back(l);
        }
    };
    if (m_origem == oiCupom) {
        titulos = {QStringLiteral("Cupom"), QStringLiteral("Caixa"), QStringLiteral("Data"),
                   QStringLiteral("Hora"),  QStringLiteral("Total"), QStringLiteral("Cliente")};
        Query q(m_conexao);
        TDocumentosImportaveis::Prepara(q, m_origem, filtro);
        carrega(q, "ID_CUPOM", "ID_CLIENTE", "ID_VENDEDOR",
                {{"COO", Texto},
                 {"CAIXA", Texto},
                 {"DT_CUPOM", Data},
                 {"HR_CUPOM", Hora},
                 {"VLR_TOTAL", Valor},
                 {"NOME", Texto}});
    } else if (m_origem == oiDAV) {
        titulos = {QStringLiteral("Nº DAV"),    QStringLiteral("Data"),    QStringLiteral("Hora"),
                   QStringLiteral("Validade"),  QStringLiteral("Total"),   QStringLiteral("Cliente"),
                   QStringLiteral("Município"), QStringLiteral("Vendedor")};
        Query q(m_conexao);
        TDocumentosImportaveis::Prepara(q, m_origem, filtro);
        // The nullptr near the end fills the name's place so that ID_FORMA_PAGTO reaches
        // campoForma; btnGravarClick needs the payment form for its question.
        carrega(q, "ID_PEDIDO", "ID_CLIENTE", "ID_VENDEDOR",
                {{"ID_PEDIDO", Texto},
                 {"DT_PEDIDO", Data},
                 {"HR_PEDIDO", Hora},
                 {"DT_VALIDA", Data},
                 {"VLT_TOTAL_FRETE_IPI", Valor},
                 {"CLIENTE", Texto},
                 {"NOMEMUNICIPIO", Texto},
                 {"VENDEDOR", Texto}},
                nullptr, "ID_FORMA_PAGTO");
    } else if (m_origem == oiNFCeSAT || m_origem == oiNFe) {
        titulos = {QStringLiteral("Nº Nota"), QStringLiteral("Série"), QStringLiteral("Modelo"),
                   QStringLiteral("Emissão"), QStringLiteral("Total"), QStringLiteral("Cliente")};
        Query q(m_conexao);
        TDocumentosImportaveis::Prepara(q, m_origem, filtro);
        carrega(q, "ID_NFVENDA", "ID_CLIENTE", "ID_VENDEDOR",
                {{"NF_NUMERO", Texto},
                 {"NF_SERIE", Texto},
                 {"NF_MODELO", Texto},
                 {"DT_EMISSAO", Data},
                 {"TOT_NF", Valor},
                 {"NOME", Texto}});
    } else if (m_origem == oiPreVenda) {
        titulos = {QStringLiteral("Pré-Venda"), QStringLiteral("Data"), QStringLiteral("Hora"),
                   QStringLiteral("Total"), QStringLiteral("Cliente")};
        Query q(m_conexao);
        TDocumentosImportaveis::Prepara(q, m_origem, filtro);
        // No customer code is read for a pre-sale: ID_CLIENTE stays 0 and the name from CLIENTE
        // travels with the document instead. DESCRICAO stands first, so it is what the search
        // takes as the number.
        carrega(q, "ID_PREVENDA", nullptr, "ID_VENDEDOR",
                {{"DESCRICAO", Texto},
                 {"DT_PREVENDA", Data},
                 {"HR_PREVENDA", Hora},
                 {"TOTAL_PREVENDA", Valor},
                 {"CLIENTE", Texto}},
                "CLIENTE");
    } else if (m_origem == oiDAVOS) {
        titulos = {QStringLiteral("Nº DAV-OS"), QStringLiteral("Data"), QStringLiteral("Hora"),
                   QStringLiteral("Total"), QStringLiteral("Cliente")};
        Query q(m_conexao);
        TDocumentosImportaveis::Prepara(q, m_origem, filtro);
        carrega(
            q, "ID_OS", "ID_CLIENTE", "ID_VENDEDOR",
            {{"ID_OS", Texto}, {"DT_OS", Data}, {"HR_OS", Hora}, {"VLR_TOTAL", Valor}, {"CLIENTE", Texto}},
            nullptr, "ID_FMAPGTO");
    } else if (m_origem == oiKit) {
        titulos = {QStringLiteral("Nº Kit"), QStringLiteral("Descrição"), QStringLiteral("Total Preço Venda"),
                   QStringLiteral("Data Criação")};
        Query q(m_conexao);
        TDocumentosImportaveis::Prepara(q, m_origem, filtro);
        carrega(q, "ID_KIT", nullptr, nullptr,
                {{"ID_KIT", Texto}, {"DESC_KIT", Texto}, {"TOT_PRC_VENDA", Valor}, {"DATA", Data}});
    } else if (m_origem == oiLocacao) {
        titulos = {QStringLiteral("Nº Documento"), QStringLiteral("Data"), QStringLiteral("Total"),
                   QStringLiteral("Cliente")};
        Query q(m_conexao);
        TDocumentosImportaveis::Prepara(q, m_origem, filtro);
        carrega(q, "ID_LOCACAO", "ID_CLIENTE", "ID_VENDEDOR",
                {{"ID_LOCACAO", Texto}, {"DT_HR", Data}, {"VLR_TOTAL", Valor}, {"NOME", Texto}});
    } else if (m_origem == oiReceita) {
        titulos = {QStringLiteral("Nº Receita"), QStringLiteral("Data Receita"), QStringLiteral("Cliente"),
                   QStringLiteral("Total")};
        Query q(m_conexao);
        TDocumentosImportaveis::Prepara(q, m_origem, filtro);
        carrega(q, "ID_OTICARECEITA", "ID_CLIENTE", "ID_VENDEDOR",
                {{"NUM_RECEITA", Texto}, {"DT_RECEITA", Data}, {"NOME", Texto}, {"TOTAL", Valor}});
    } else if (m_origem >= 0) {
        // Origins without a branch of their own get headings over an empty grid. With -1 titulos
        // stays empty and the grid has no columns at all.
        titulos = {QStringLiteral("Documento"), QStringLiteral("Data"), QStringLiteral("Total"),
                   QStringLiteral("Cliente")};
    }
    const ColunasBusca busca = ColunasDaOrigem(m_origem);
    for (Linha &l : m_linhas) {
        l.numero = busca.numero >= 0 ? l.textos.value(busca.numero) : QString();
        l.nome = busca.nome >= 0 ? l.textos.value(busca.nome) : QString();
    }
    DBGridOrigem->setColumnCount(titulos.isEmpty() ? 0 : titulos.size() + 1);
    if (!titulos.isEmpty()) {
        DBGridOrigem->setHorizontalHeaderLabels(QStringList{QStringLiteral("º")} + titulos);
        DBGridOrigem->setColumnWidth(0, 20);
        // Column 0 is the mark, so titulos.size() is the last column and not one past it: six
        // titles make seven columns, and column 6 is stretched.
        DBGridOrigem->horizontalHeader()->setSectionResizeMode(titulos.size(), QHeaderView::Stretch);
    }
    MostraLista();
}

bool TFNFVendaImportacoes::Visivel(const Linha &l) const
{
    // Both end dates belong to the period, and a row without a valid date is never left out by it.
    if (m_filtrarDatas && l.data.isValid() && (l.data < dtpInicial->date() || l.data > dtpFinal->date()))
        return false;
    // The whole text must match, apart from case, so a filter on 12 leaves out 120. Filtra has
    // usually replaced the typed beginning with the full value of the row it found; several
    // documents with the same name all stay.
    if (m_filtro == Filtro::Numero)
        return l.numero.compare(m_valorFiltro, Qt::CaseInsensitive) == 0;
    if (m_filtro == Filtro::Nome)
        return l.nome.compare(m_valorFiltro, Qt::CaseInsensitive) == 0;
    return true;
}

void TFNFVendaImportacoes::MostraLista()
{
    // Dropping the rows also clears the current row, and the list then goes back to its first
    // document. A caller that wants another row must set it again afterwards, as InverteMarcacao
    // does.
    DBGridOrigem->setRowCount(0);
    int r = 0;
    for (size_t i = 0; i < m_linhas.size(); ++i) {
        const Linha &l = m_linhas[i];
        if (!Visivel(l))
            continue;
        DBGridOrigem->insertRow(r);
        auto *marca = new QTableWidgetItem(l.marcado ? QStringLiteral("✓") : QString());
        marca->setData(Qt::UserRole, int(i));
        DBGridOrigem->setItem(r, 0, marca);
        for (int c = 0; c < l.textos.size(); ++c)
            DBGridOrigem->setItem(r, c + 1, new QTableWidgetItem(l.textos[c]));
        for (int c = 0; c <= l.textos.size(); ++c) {
            if (l.marcado)
                DBGridOrigem->item(r, c)->setBackground(QColor(0xE8, 0xF0, 0xFF));
            if (l.vencido)
                DBGridOrigem->item(r, c)->setForeground(Qt::red);
        }
        ++r;
    }
    btnGravar->setEnabled(r > 0);
    // the list stands on its first document, whose observation is shown
    if (r > 0 && DBGridOrigem->currentRow() < 0)
        DBGridOrigem->setCurrentCell(0, 0);
    MostraObservacao();
}

// The search and the filter compare the text with the rows loaded: the typed text never reaches the
// statement.
void TFNFVendaImportacoes::Posiciona()
{
    // Only the current row moves; the filter is left alone. The first row shown that starts with
    // the text wins, so 12 stops at 120 when that is listed earlier, and without a match the
    // current row stays.
    const QString texto = MaskEditPesquisa->text().trimmed();
    if (texto.isEmpty() || DBGridOrigem->rowCount() == 0 || m_origem == 5 || m_origem == oiLocacao ||
        m_origem == 9)
        return;
    // a whole number is a document's number, any other text the start of a name
    const bool numero = NumeroInteiro(texto);
    for (int r = 0; r < DBGridOrigem->rowCount(); ++r) {
        const Linha &l = m_linhas[size_t(DBGridOrigem->item(r, 0)->data(Qt::UserRole).toInt())];
        if ((numero ? l.numero : l.nome).startsWith(texto, Qt::CaseInsensitive)) {
            DBGridOrigem->setCurrentCell(r, 0);
            return;
        }
    }
}

void TFNFVendaImportacoes::Filtra()
{
    // the pickers' period; the DAVs are read again for a period reaching beyond the one they were read for
    // (the marks then start again), a period within it only leaves rows out
    m_filtro = Filtro::Nenhum;
    m_filtrarDatas = true;
    if (m_origem == oiDAV) {
        const auto dentro = [this](const QDate &d) { return d >= m_davInicial && d <= m_davFinal; };
        // With DAVs read for 02/01 to 30/06, choosing 01/02 to 31/03 only hides rows, while a
        // start of 15/12 of the year before reads the list again.
        if (!dentro(dtpInicial->date()) || !dentro(dtpFinal->date())) {
            CarregaLista();
            m_davInicial = dtpInicial->date();
            m_davFinal = dtpFinal->date();
            m_filtrarDatas = false;
        }
    }
    const QString texto = MaskEditPesquisa->text().trimmed();
    const auto acha = [this, &texto](QString Linha::*campo) -> const Linha * {
        for (const Linha &l : m_linhas)
            if ((l.*campo).startsWith(texto, Qt::CaseInsensitive))
                return &l;
        return nullptr;
    };
    const auto filtra = [this](Filtro filtro, const QString &valor) {
        m_filtro = filtro;
        m_valorFiltro = valor;
        MaskEditPesquisa->setText(valor);
    };
    if (!texto.isEmpty() && m_origem == oiKit) {
        // a kit by its number or its description, whatever its date
        if (NumeroInteiro(texto)) {
            m_filtrarDatas = false;
            filtra(Filtro::Numero, texto);
        } else if (const Linha *l = acha(&Linha::nome)) {
            m_filtrarDatas = false;
            filtra(Filtro::Nome, l->nome);
            gbOrigem->setEnabled(false);
        }
    } else if (!texto.isEmpty()) {
        const bool buscaNome = m_origem != oiPreVenda && m_origem != 5 && m_origem != 9;
        // The number is tried before the name. When neither starts with the text, no text filter
        // is set and the period alone decides.
        if (const Linha *l = acha(&Linha::numero)) {
            filtra(Filtro::Numero, l->numero);
            // The origin is locked once a document or name has been found; AbreOrigens enables the
            // group again at the next showing.
            gbOrigem->setEnabled(false);
        } else if (const Linha *n = buscaNome ? acha(&Linha::nome) : nullptr) {
            filtra(Filtro::Nome, n->nome);
            gbOrigem->setEnabled(false);
        }
    }
    MostraLista();
    DBGridOrigem->clearSelection();
}

void TFNFVendaImportacoes::MostraObservacao()
{
    const int linha = DBGridOrigem->currentRow();
    QString texto;
    // isHidden() tells whether SelecionaOrigem hid the box, even while the window itself is not on
    // screen, when isVisible() would be false. Without a box or a current row the text stays
    // empty, which clears the former observation.
    if (!gbDAV_OBS->isHidden() && linha >= 0 && linha < DBGridOrigem->rowCount() &&
        DBGridOrigem->item(linha, 0)) {
        const int i = DBGridOrigem->item(linha, 0)->data(Qt::UserRole).toInt();
        texto = TDocumentosImportaveis(m_conexao).ObservacaoDocumento(m_origem, m_linhas[size_t(i)].doc.ID);
    }
    dbmmoOBSDAV->setPlainText(texto);
}

void TFNFVendaImportacoes::InverteMarcacao(int linha)
{
    if (linha < 0 || linha >= DBGridOrigem->rowCount())
        return;
    const int i = DBGridOrigem->item(linha, 0)->data(Qt::UserRole).toInt();
    // An invoice references one NF-e.
    if (m_origem == oiNFe && !m_linhas[size_t(i)].marcado && !Marcados().empty()) {
        // Removing a mark is not refused, so to change the NF-e the user unmarks the first one
        // before marking another.
        shared::MostraMensagem(QStringLiteral("Para tipo NFe somente é permitido vincular um documento."),
                               platform::MessageKind::Information);
        return;
    }
    m_linhas[size_t(i)].marcado = !m_linhas[size_t(i)].marcado;
    MostraLista();
    // MostraLista went back to the first document, so the toggled row is made current again. A
    // mark does not affect Visivel, so the row still has the same number.
    DBGridOrigem->setCurrentCell(linha, 0);
}

std::vector<TDocumentoMarcado> TFNFVendaImportacoes::Marcados() const
{
    // Walks all loaded lines, also those a filter hides, so documents marked before filtering
    // still count. The result follows the order of the list.
    std::vector<TDocumentoMarcado> r;
    for (const Linha &l : m_linhas)
        if (l.marcado)
            r.push_back(l.doc);
    return r;
}

TOpcoesImportacao TFNFVendaImportacoes::Opcoes() const
{
    TOpcoesImportacao o;
    // The box keeps its tick when another origin hides it, so the origin is checked as well.
    o.VincularXped = m_origem == oiDAV && chbxXped->isChecked();
    // A child of a closed window is no longer visible but not hidden either, so isHidden() gives
    // the right answer also after accept().
    o.ImportarObservacoes = !chbxImportarObs->isHidden() && chbxImportarObs->isChecked();
    o.QtdeKit = FQtdeKit;
    return o;
}

// NFC-e/SAT sales: the invoice links at most 120 of their receivables.
bool TFNFVendaImportacoes::DuplicatasDentroDoLimite()
{
    // The receivables of all marked sales are counted together: 120 passes, 121 is refused.
    std::vector<int> ids;
    for (const TDocumentoMarcado &d : Marcados())
        ids.push_back(d.ID);
    if (TDocumentosImportaveis(m_conexao).ContasReceberDasVendas(ids) <= 120)
        return true;
    shared::MostraMensagem(
        QStringLiteral("Atenção! Número de duplicatas vinculadas excedido do limite (120), "
                       "reduza a quantidade de documentos importados para continuar."),
        platform::MessageKind::Information);
    return false;
}

// Whatever can stop the import comes before accept(), and a return leaves the window open with its
// marks. The DAVs get their item numbers only after the questions, so a declined question does not
// touch them.
void TFNFVendaImportacoes::btnGravarClick()
{
    const auto gravaDAVsValidos = [this] {
        shared::GravaParametro(m_conexao, kDAVsValidos,
                               chbxDAVsValidos->isChecked() ? QStringLiteral("S") : QStringLiteral("N"),
                               kDescricaoDAVsValidos);
    };
    if (Marcados().empty()) {
        // every press keeps the "DAVs válidos" choice, also one that finds nothing marked
        gravaDAVsValidos();
        shared::MostraMensagem(m_origem == oiNFCeSAT
                                   ? QStringLiteral("Você não escolheu nenhum documento para importar.")
                                   : QStringLiteral("Nenhum documento selecionado!"),
                               platform::MessageKind::Information);
        return;
    }
    if (m_origem == oiDAV || m_origem == oiDAVOS) {
        // Orders of different customers, and several orders of which one has several payment forms.
        bool clientesDiferentes = false, formasMultiplas = false;
        int marcados = 0, clienteAnterior = 0;
        for (const Linha &l : m_linhas) {
            if (!l.marcado)
                continue;
            // Comparing each marked order with the one before is enough to find a difference:
            // customers 10, 10 and 12 set the flag at the third, and it stays set. The marcados >
            // 0 test keeps the first order from being compared with the initial 0.
            clientesDiferentes = clientesDiferentes || (marcados > 0 && l.doc.ID_CLIENTE != clienteAnterior);
            clienteAnterior = l.doc.ID_CLIENTE;
            // One marked order with form 8 sets the flag, but the question is asked only when more
            // than one order is marked; such an order on its own goes through.
            formasMultiplas = formasMultiplas || l.formaPagto == 8;
            ++marcados;
        }
        if (clientesDiferentes &&
            shared::CaixaMensagem(
                QStringLiteral("Existem clientes diferentes para os documentos selecionados na "
                               "importação. Deseja continuar?"),
                QStringLiteral("Atenção"),
                platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
            return;
        const bool dav = m_origem == oiDAV;
        if (marcados > 1 && formasMultiplas &&
            shared::CaixaMensagem(
                QStringLiteral("Para ") +
                    (dav ? QStringLiteral("pedidos") : QStringLiteral("ordens de serviço")) +
                    QStringLiteral(" com formas de pagamento múltiplas, é crucial importar apenas ") +
                    (dav ? QStringLiteral("um pedido") : QStringLiteral("uma ordem de serviço")) +
                    QStringLiteral(
                        " por documento. \nCaso contrário o parcelamento dos documentos será "
                        "desconsiderado, e será necessário selecionar um novo.\nDeseja continuar com a "
                        "importação?"),
                QStringLiteral("Atenção"), platform::MbYesNo | platform::MbDefButton2) != platform::AnswerYes)
            return;
    }
    // the order reference of each line needs the DAV's item numbers
    if (m_origem == oiDAV && chbxXped->isChecked())
        for (const TDocumentoMarcado &d : Marcados())
            TDocumentosImportaveis(m_conexao).NumeraItensDAV(d.ID);
    gravaDAVsValidos();
    if (m_origem == oiNFCeSAT && !DuplicatasDentroDoLimite())
        return;
    if (m_origem == oiKit) {
        TformQtde prompt(this);
        // When executaQuantidade is set it runs the prompt in place of exec(), and it must return
        // QDialog::Accepted for the import to go on.
        const int resultado = executaQuantidade ? executaQuantidade(prompt) : prompt.exec();
        if (resultado != QDialog::Accepted)
            return;
        // Kept in the window because the prompt ends with this block; Opcoes passes the quantity
        // on as QtdeKit.
        FQtdeKit = prompt.FQtde;
    }
    accept();
}

} // namespace tavil::backoffice::sale_imports
