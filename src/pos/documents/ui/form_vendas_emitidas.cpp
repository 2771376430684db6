/*
 * Builds and runs the window that lists issued NFC-e and CF-e SAT documents: a button panel, the
 * list grid, two detail tabs and a popup menu. The constructor assembles the controls in a fixed
 * order and ends in FormCreate, which sets the default filter and loads the list, so the window is
 * usable before it is shown. Screen-dependent work waits for the first show event, which runs
 * FormShow once. Moving through the list triggers AtualizaDetalhes, and the opening menu rewrites
 * its captions from the current row. The menu, the keys and the buttons share the same handlers,
 * and these work on the shared Filtro and the list dataset.
 */
#include "pos/documents/ui/form_vendas_emitidas.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/colors.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/image_button.h"
#include "pos/documents/status_documentos.h"
#include "shared/document_archive/archive_service.h"
#include "shared/routines/browse/ui/browse_controls.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_images.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::pos {

// Set by the constructor and cleared by the destructor, so it is null while no window exists. With
// two windows alive it points to the one created last.
TFormVendasEmitidas *FormVendasEmitidas = nullptr;

namespace {

// One row of the button table. nome is both the object name and the key that Botao searches by.
// nome and glifo are read as Latin-1, while legenda and dica are read as UTF-8 because they hold
// accented text.
struct BotaoVendas
{
    const char *nome, *dica, *glifo, *legenda;
    // True for the two buttons whose clicks montaBotoes connects itself, Filtrar and Atualizar.
    // The value is handed on to CriaBotaoPainel.
    bool construido;
};

// The ten buttons side by side, in the order of the panel.
const BotaoVendas kBotoes[] = {
    {"ImageButtonEnviar", "Enviar", "BitBtnProcessar", "Enviar", false},
    {"ImageButtonCancela", "Cancelar  NFC-e", "BitBtnCancelar", "Cancelar", false},
    {"ImageButtonImprimir", "Imprimir DANFE", "BitBtnImprimir", "Imprimir", false},
    {"ImageButtonEmail", "Enviar XML da NFC-e", "BitBtnEmail", "E-mail", false},
    {"ImageButtonStatusNfe", "Status da NFC-e", "BitBtnInformacao", "Status NFC-e", false},
    {"ImageButtonStatus", "Status do WebService", "BitBtnInternet", "WebService", false},
    {"ImageButtonFiltrar", "Filtrar", "BitBtnFiltro", "Filtrar", true},
    {"ImageButtonAtualiza", "Atualizar relação", "BitBtnAtualizar", "Atualizar", true},
    {"ImageButtoninutilizar", "Inutilizar Numeração", "BitBtnExcluir", "Inutilizar", false},
    {"ImageButtonCopiar", "Backup ou cópia de arquivos XML", "BitBtnXML", "Cópia XML", false},
};

// Names an action with its field name. The calls in montaMenu assign the field inside the
// argument, so one statement creates the item, stores it and names it.
void nomeia(QAction *a, const char *nome)
{
    a->setObjectName(QString::fromLatin1(nome));
}

} // namespace

// opcoes is moved into m_opcoes here, so everything from the body onwards must read m_opcoes and
// not the emptied parameter.
TFormVendasEmitidas::TFormVendasEmitidas(platform::db::Connection &conexao, TOpcoesVendasEmitidas opcoes,
                                         QWidget *parent)
    : QDialog(parent), m_conexao(conexao), m_opcoes(std::move(opcoes)), m_dspNFCe(conexao),
      m_dspFormasPagto(conexao), m_dspItens(conexao)
{
    // Published before anything is built, so code reached from the first load in FormCreate
    // already finds the window through the global.
    FormVendasEmitidas = this;
    setObjectName(QStringLiteral("FormVendasEmitidas"));
    setWindowTitle(QStringLiteral("Relação de Cupons Fiscais Eletrônicos"));
    resize(988, 525);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    // 14079702 is 0xD6D6D6, a light grey. Its three channels are equal, so the blue-first order of
    // a TColor makes no difference here.
    paleta.setColor(QPalette::Window, platform::ui::colorFromTColor(14079702));
    setPalette(paleta);
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPointSize(8);
    setFont(fonte);

    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    pnlTopo = new QWidget(this);
    pnlTopo->setObjectName(QStringLiteral("pnlTopo"));
    pnlTopo->setFixedHeight(96);
    coluna->addWidget(pnlTopo);
    // The buttons, grids and menu have to exist before the calls further down: the layout takes
    // dbgNFCe and pcDetalhes from montaGrades, and FormCreate ticks items made by montaMenu.
    montaBotoes(pnlTopo);
    montaGrades();
    // Stretch 1 gives the list all the spare height. The tabs below have a fixed height and take
    // no room while hidden.
    coluna->addWidget(dbgNFCe, 1);
    coluna->addWidget(pcDetalhes);
    montaMenu();
    // The three liga calls come after the buttons and the menu are complete, so the control
    // pointers they may need are no longer null.
    ligaAcoesRecibo();
    ligaAcoesEnvio();
    ligaComprovanteTroca();
    // Stays last because it runs the first query, which needs the grids, the datasets and the
    // filter items in place.
    FormCreate();
}

TFormVendasEmitidas::~TFormVendasEmitidas()
{
    // FormDestroy: the column conditions live in Filtro; the datasets let go of their grids first.
    m_dsNFCe.setDataSet(nullptr);
    // The grids are child widgets, deleted by the base class destructor after the members of this
    // class are gone. Detaching all three sources before closing keeps a grid from following a
    // dataset that is being torn down.
    m_dsFormasPagto.setDataSet(nullptr);
    m_dsItens.setDataSet(nullptr);
    qryNFCe.close();
    qryFormasPagto.close();
    qryItens.close();
    // A window created later may have taken over the pointer. Clearing it only when it still
    // points here keeps that newer window reachable.
    if (FormVendasEmitidas == this)
        FormVendasEmitidas = nullptr;
}

void TFormVendasEmitidas::montaBotoes(QWidget *painel)
{
    auto *barra = new QHBoxLayout(painel);
    barra->setContentsMargins(0, 0, 0, 0);
    barra->setSpacing(0);
    for (const BotaoVendas &b : kBotoes) {
        // The button belongs to the panel. Botoes only keeps pointers for lookup, in the order of
        // the table, and must not delete them.
        auto *botao =
            shared::CriaBotaoPainel(painel, QString::fromLatin1(b.nome), QString::fromLatin1(b.glifo),
                                    QString::fromUtf8(b.legenda), QString::fromUtf8(b.dica), b.construido);
        barra->addWidget(botao);
        Botoes << botao;
    }
    // The stretch takes the spare width, which pushes the corner picture to the right edge. The
    // label stays empty until FormShow loads its pixmap.
    barra->addStretch(1);
    imgCanto = new QLabel(painel);
    imgCanto->setObjectName(QStringLiteral("imgCanto"));
    barra->addWidget(imgCanto);
    // Botao returns null for an unknown name and the result is used unchecked, so a name changed
    // in kBotoes must be changed here and in FormShow too.
    Botao(QStringLiteral("ImageButtonFiltrar"))->OnClick = [this] { ImageButtonFiltrarClick(); };
    Botao(QStringLiteral("ImageButtonAtualiza"))->OnClick = [this] { ImageButtonAtualizaClick(); };
}

// Linear search with an exact, case-sensitive match: "ImageButtoninutilizar" is found only with
// its lower-case i. An unknown name gives null.
platform::ui::TImageButton *TFormVendasEmitidas::Botao(const QString &nome) const
{
    for (platform::ui::TImageButton *b : Botoes)
        if (b->objectName() == nome)
            return b;
    return nullptr;
}

void TFormVendasEmitidas::montaGrades()
{
    // Chains provider, dataset and data source for one query. The grids are later bound to the
    // data source and not to the dataset, which is what lets the destructor cut the link in one
    // place.
    const auto prepara = [](platform::dataset::ClientDataSet &cds, platform::dataset::Provider &dsp,
                            platform::dataset::DataSource &ds, const char *nome) {
        cds.objectName = QString::fromLatin1(nome);
        cds.setProvider(&dsp);
        ds.setAutoEdit(false);
        ds.setDataSet(&cds);
    };
    prepara(qryNFCe, m_dspNFCe, m_dsNFCe, "qryNFCe");
    prepara(qryFormasPagto, m_dspFormasPagto, m_dsFormasPagto, "qryFormasPagto");
    prepara(qryItens, m_dspItens, m_dsItens, "qryItens");
    // Only the list sets a packet size, 30 records. The two detail datasets keep their default.
    qryNFCe.setPacketRecords(30);

    dbgNFCe = new platform::ui::DBGrid(this);
    dbgNFCe->setObjectName(QStringLiteral("dbgNFCe"));
    dbgNFCe->setDataSource(&m_dsNFCe);
    dbgNFCe->setColumns({{QStringLiteral("NF_NUMERO"), QStringLiteral("Número"), 70},
                         {QStringLiteral("DT_EMISSAO"), QStringLiteral("Emissão"), 75},
                         {QStringLiteral("HR_SAIDA"), QStringLiteral("Hora"), 60},
                         {QStringLiteral("TIPO_EMISSAO"), QStringLiteral("Tipo de Emissão"), 93},
                         {QStringLiteral("CLIENTE"), QStringLiteral("Cliente"), 200},
                         {QStringLiteral("CPF"), QStringLiteral("CPF/CNPJ"), 105},
                         {QStringLiteral("ID_NFE"), QStringLiteral("Chave"), 270},
                         {QStringLiteral("STATUS"), QStringLiteral("Status"), 52},
                         {QStringLiteral("STATUS_DES"), QStringLiteral("Descrição Status"), 300},
                         {QStringLiteral("ID_PDV"), QStringLiteral("Caixa"), 60},
                         {QStringLiteral("VLR_TOTAL"), QStringLiteral("Valor Total"), 100},
                         {QStringLiteral("FMA_PGTO"), QStringLiteral("Forma Pgto"), 200}});
    connect(dbgNFCe, &platform::ui::DBGrid::titleClick, this, [this](int c) { dbgNFCeTitleClick(c); });
    // Colours each cell from the row being painted, which is usually not the current one. An empty
    // dataset or a record number below 1 leaves the cell as it is, since there is no row to read.
    dbgNFCe->onDrawColumnCell = [this](platform::ui::GridCell &celula) {
        // dbgNFCeDrawColumnCell
        if (celula.datasetEmpty || celula.recNo <= 0)
            return;
        // Reads a field of the painted row without moving the dataset cursor, so no afterScroll
        // fires while painting. Record numbers start at 1 and valueAt counts from 0: record 1
        // reads row 0. A field that is not in the dataset gives an empty string.
        const auto valor = [&](const char *campo) {
            platform::dataset::Field *f = qryNFCe.findField(QString::fromLatin1(campo));
            return f ? qryNFCe.valueAt(celula.recNo - 1, f->index()).toString().trimmed() : QString();
        };
        // Only the value "S" counts as contingency. Empty or missing values count as not in
        // contingency.
        celula.fontColor = CorLinhaVenda(valor("STATUS"), valor("CONTINGENCIA") == QLatin1String("S"),
                                         palette().color(QPalette::WindowText));
        // Only the background changes for a selected cell, so the status colour of the text stays
        // visible on the selected row.
        if (celula.selected)
            celula.brush = palette().color(QPalette::Button);
    };
    // True for Delete with Ctrl held, whatever other modifiers are down, and false for Delete
    // alone. The same handler serves all three grids.
    const auto semCtrlDelete = [](QKeyEvent *e) {
        return e->key() == Qt::Key_Delete && (e->modifiers() & Qt::ControlModifier);
    };
    dbgNFCe->onKeyDown = semCtrlDelete;

    pcDetalhes = new QTabWidget(this);
    pcDetalhes->setObjectName(QStringLiteral("pcDetalhes"));
    pcDetalhes->setFixedHeight(124);
    // Builds one tab page with its grid. grade is a reference to the member pointer, so
    // dbgDetalhes and dbgItens are valid only after their pagina call, and their columns are set
    // after it.
    const auto pagina = [](const char *nome, platform::ui::DBGrid *&grade, const char *nomeGrade,
                           platform::dataset::DataSource &ds) {
        // Created without a parent. addTab hands the page to the tab widget, which then owns it
        // along with its grid.
        auto *p = new QWidget;
        p->setObjectName(QString::fromLatin1(nome));
        auto *l = new QVBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        grade = new platform::ui::DBGrid(p);
        grade->setObjectName(QString::fromLatin1(nomeGrade));
        grade->setDataSource(&ds);
        l->addWidget(grade);
        return p;
    };
    tsFormaPagto = pagina("tsFormaPagto", dbgDetalhes, "dbgDetalhes", m_dsFormasPagto);
    dbgDetalhes->setColumns({{QStringLiteral("FORMA_PAGTO"), QStringLiteral("Forma de Pagamento"), 180},
                             {QStringLiteral("PARCELAMENTO"), QStringLiteral("Parcelamento "), 250}});
    dbgDetalhes->onKeyDown = semCtrlDelete;
    pcDetalhes->addTab(tsFormaPagto, QStringLiteral("Formas de pagamento"));
    tsItens = pagina("tsItens", dbgItens, "dbgItens", m_dsItens);
    // FormShow removes the DESCR_TAB_PRECO column by its field name when price tables are not in
    // use, so renaming the field here means changing it there as well.
    dbgItens->setColumns({{QStringLiteral("ID_IDENTIFICADOR"), QStringLiteral("Código"), 60},
                          {QStringLiteral("PRODUTO"), QStringLiteral("Descrição"), 300},
                          {QStringLiteral("UNI_MEDIDA"), QStringLiteral("Uni. Medida"), 60},
                          {QStringLiteral("VLR_UNIT"), QStringLiteral("Valor unitário"), 100},
                          {QStringLiteral("QTD_ITEM"), QStringLiteral("Quantidade"), 70},
                          {QStringLiteral("VLR_DESC"), QStringLiteral("Desconto"), 80},
                          {QStringLiteral("VLR_TOTAL"), QStringLiteral("Valor total"), 100},
                          {QStringLiteral("VLR_FRETE"), QStringLiteral("Frete"), 100},
                          {QStringLiteral("VLR_SEGURO"), QStringLiteral("Seguro"), 100},
                          {QStringLiteral("VLR_DESPESA"), QStringLiteral("Outras despesas"), 100},
                          {QStringLiteral("DESCR_TAB_PRECO"), QStringLiteral("Tabela de Preços"), 200},
                          {QStringLiteral("COD_NCM"), QStringLiteral("NCM"), 70},
                          {QStringLiteral("COD_CEST"), QStringLiteral("CEST"), 70},
                          {QStringLiteral("CST_ICMS"), QStringLiteral("CST"), 45},
                          {QStringLiteral("CSOSN"), QStringLiteral("CSOSN"), 45},
                          {QStringLiteral("CST_PIS"), QStringLiteral("CST PIS"), 64},
                          {QStringLiteral("ALIQ_PIS"), QStringLiteral("% PIS"), 64},
                          {QStringLiteral("CST_COFINS"), QStringLiteral("CST COFINS"), 64},
                          {QStringLiteral("ALIQ_COFINS"), QStringLiteral("% COFINS"), 64}});
    dbgItens->onKeyDown = semCtrlDelete;
    pcDetalhes->addTab(tsItens, QStringLiteral("Itens"));
    pcDetalhes->hide();
    // Attached once the tabs and their grids exist, and before FormCreate opens the list. From
    // then on each scroll of the list refreshes the details of the new current row.
    qryNFCe.afterScroll = [this](platform::dataset::ClientDataSet &) { AtualizaDetalhes(); };
}

// Adds a disabled item that carries the "not available" hint. The item stays disabled until other
// code enables it, and the menu owns it.
QAction *TFormVendasEmitidas::itemNaoDisponivel(QMenu *menu, const QString &texto)
{
    QAction *a = menu->addAction(texto);
    a->setEnabled(false);
    a->setToolTip(shared::kTextoNaoDisponivel);
    a->setStatusTip(shared::kTextoNaoDisponivel);
    return a;
}

void TFormVendasEmitidas::montaMenu()
{
    popOpcoes = new QMenu(this);
    popOpcoes->setObjectName(QStringLiteral("popOpcoes"));
    // QMenu does not show the tooltips of its actions by default. Without this the hint of the
    // disabled items would not appear on hover.
    popOpcoes->setToolTipsVisible(true);
    QMenu *m = popOpcoes;
    nomeia(mnuEnviar = itemNaoDisponivel(m, QStringLiteral("Enviar NFCe")), "mnuEnviar");
    nomeia(mnuEnviarPendentes = itemNaoDisponivel(m, QStringLiteral("Enviar todas pendentes")),
           "mnuEnviarPendentes");
    nomeia(mnuEnviarContingencia = itemNaoDisponivel(m, QStringLiteral("Enviar todas em contingência")),
           "mnuEnviarContingencia");
    // Hidden from the start. popOpcoesPopup does not touch its visibility, so opening the menu
    // does not bring it back.
    mnuEnviarContingencia->setVisible(false);
    nomeia(mnuCancelar = itemNaoDisponivel(m, QStringLiteral("Cancelar NFCe")), "mnuCancelar");
    m->addSeparator();
    nomeia(mnuInutilizar = itemNaoDisponivel(m, QStringLiteral("Inutilizar")), "mnuInutilizar");
    nomeia(mnuConsultar = itemNaoDisponivel(m, QStringLiteral("Consultar NFCe")), "mnuConsultar");
    nomeia(mnuVisualizar = itemNaoDisponivel(m, QStringLiteral("Visualizar NFCe")), "mnuVisualizar");
    nomeia(mnuImprimir = itemNaoDisponivel(m, QStringLiteral("Imprimir NFCe")), "mnuImprimir");
    nomeia(mnuExportarPDF = itemNaoDisponivel(m, QStringLiteral("Exportar para PDF")), "mnuExportarPDF");
    nomeia(mnuEnviarEmail = itemNaoDisponivel(m, QStringLiteral("Enviar email")), "mnuEnviarEmail");
    nomeia(mnuEnviarLinkWhatsApp = itemNaoDisponivel(m, QStringLiteral("Enviar link pelo WhatsApp")),
           "mnuEnviarLinkWhatsApp");
    nomeia(mnuImprimirComprovanteTroca1 = itemNaoDisponivel(m, QStringLiteral("Imprimir Comprovante Troca")),
           "mnuImprimirComprovanteTroca1");
    nomeia(mnuEnviarXMLWhatsApp = itemNaoDisponivel(m, QStringLiteral("Enviar XML por WhatsApp")),
           "mnuEnviarXMLWhatsApp");
    m->addSeparator();
    nomeia(mnuAlterar = itemNaoDisponivel(m, QStringLiteral("Alterar NFCe não transmitida")), "mnuAlterar");
    m->addSeparator();

    QMenu *exibir = m->addMenu(QStringLiteral("Exibir"));
    exibir->setObjectName(QStringLiteral("mnuExibirMenu"));
    // A submenu is represented in its parent by its menuAction. Keeping that action lets FormShow
    // hide the whole "Tipo de Documento" submenu with one setVisible call.
    mnuExibir = exibir->menuAction();
    nomeia(mnuExibir, "mnuExibir");
    QMenu *tipo = exibir->addMenu(QStringLiteral("Tipo de Documento"));
    mnuFiltroTipo = tipo->menuAction();
    nomeia(mnuFiltroTipo, "mnuFiltroTipo");
    // Makes a checkable type item. No QActionGroup ties the items together, so clearing the other
    // ticks is left to the handler. The signal is triggered, which setChecked does not emit, so
    // ticking an item from code does not run the filter.
    const auto tipoItem = [&](const char *texto, const char *nome) {
        QAction *a = tipo->addAction(QString::fromUtf8(texto));
        nomeia(a, nome);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, a] { mnuFiltroTipoTodosClick(a); });
        return a;
    };
    mnuFiltroTipoTodos = tipoItem("Todos", "mnuFiltroTipoTodos");
    mnuFiltroTipoNfce = tipoItem("NFCe", "mnuFiltroTipoNfce");
    mnuFiltroTipoSat = tipoItem("SAT", "mnuFiltroTipoSat");
    // Like tipoItem, but for the date and status filters, and it also records the item in
    // m_filtrosMenu. That list holds these seven items, without the type items and without
    // Detalhes1.
    const auto filtroItem = [&](const char *texto, const char *nome) {
        QAction *a = exibir->addAction(QString::fromUtf8(texto));
        nomeia(a, nome);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, a] { mnuFiltroDiaClick(a); });
        m_filtrosMenu << a;
        return a;
    };
    mnuFiltroDiaePendentes = filtroItem("CFes do dia e Pendentes", "mnuFiltroDiaePendentes");
    // Matches the DiaEPendente filter that FormCreate sets. A change of the default has to be made
    // in both places, or the tick and the rows would disagree.
    mnuFiltroDiaePendentes->setChecked(true);
    mnuFiltroDia = filtroItem("CFes do dia", "mnuFiltroDia");
    mnuFiltroPendentes = filtroItem("CFes Pendentes", "mnuFiltroPendentes");
    mnuFiltroAutorizados = filtroItem("CFes Autorizados", "mnuFiltroAutorizados");
    mnuFiltroCancelados = filtroItem("CFes Cancelados", "mnuFiltroCancelados");
    mnuFiltroInutilizados = filtroItem("CFes Inutilizados", "mnuFiltroInutilizados");
    mnuFiltroContingencia = filtroItem("CFes em Contingência", "mnuFiltroContingencia");
    exibir->addSeparator();
    // Checkable, but kept out of m_filtrosMenu because it switches the detail tabs and is
    // independent of the chosen filter.
    Detalhes1 = exibir->addAction(QStringLiteral("Detalhes"));
    nomeia(Detalhes1, "Detalhes1");
    Detalhes1->setCheckable(true);
    connect(Detalhes1, &QAction::triggered, this, [this] { Detalhes1Click(); });
    m->addSeparator();
    // The F7 in the caption is plain text and registers no shortcut. The key itself is handled in
    // keyPressEvent.
    ExportarparaHTML1 = m->addAction(QStringLiteral("Exportar para HTML  F7"));
    nomeia(ExportarparaHTML1, "ExportarparaHTML1");
    connect(ExportarparaHTML1, &QAction::triggered, this, [this] { ExportarparaHTML1Click(); });
    m->addSeparator();
    nomeia(ReenviarparaoNotelio1 = itemNaoDisponivel(m, QStringLiteral("Reenviar para o Notelio")),
           "ReenviarparaoNotelio1");
    m->addSeparator();
    nomeia(mnuClonar = itemNaoDisponivel(m, QStringLiteral("Clonar NFCe")), "mnuClonar");
    nomeia(mnuClonarTodosPendentes = itemNaoDisponivel(m, QStringLiteral("Clonar todas as NFCes Pendentes")),
           "mnuClonarTodosPendentes");
    m->addSeparator();
    nomeia(mnuConsultarDigest = itemNaoDisponivel(m, QStringLiteral("Consultar Digest")),
           "mnuConsultarDigest");
    // The captions depend on the current row, so they are rebuilt each time the menu opens rather
    // than once here.
    connect(popOpcoes, &QMenu::aboutToShow, this, [this] { popOpcoesPopup(); });
}

// Sets the starting state and loads the list. It runs from the constructor, so a window that is
// never shown is filtered and filled too.
void TFormVendasEmitidas::FormCreate()
{
    sAmbiente = shared::LeParametro(m_conexao, QStringLiteral("NFCE_AMBIENTE")).trimmed();
    Filtro.sFiltro = filtro::DiaEPendente;
    // Normalised before comparing: " sp " becomes "SP" and starts with all document types, while
    // "MG" or an empty state starts with NFC-e only.
    const QString uf = m_opcoes.uf.trimmed().toUpper();
    Filtro.sFiltroTipo =
        uf == QLatin1String("SP") || uf == QLatin1String("CE") ? filtro::TipoTodos : filtro::TipoNFCe;
    // Only the two possible defaults are ticked, as SAT alone is never the starting type.
    // setChecked does not emit triggered, so the list is read once, by the last call of this
    // method.
    mnuFiltroTipoTodos->setChecked(Filtro.sFiltroTipo == filtro::TipoTodos);
    mnuFiltroTipoNfce->setChecked(Filtro.sFiltroTipo == filtro::TipoNFCe);
    // No title has been clicked yet, so the load that follows uses the default order.
    colunaMarcada = -1;
    ImageButtonAtualizaClick();
}

void TFormVendasEmitidas::showEvent(QShowEvent *event)
{
    // Show events repeat, for example after hiding and showing the window or restoring it from
    // minimised. The flag keeps FormShow to the first one, so later shows do not undo the user's
    // size, focus or chosen tab.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

void TFormVendasEmitidas::FormShow()
{
    // 1. the corner picture
    {
        // the point of sale's own logo in the corner
        shared::TFormImagens imagens;
        // A null pixmap means the image was not found, and the general corner picture takes its
        // place. It is scaled to 90 pixels high, which fits the 96 of the panel.
        QPixmap canto = imagens.Imagem(QStringLiteral("ImageLogoTavilCfe"));
        if (canto.isNull())
            canto = shared::ImagemCanto();
        imgCanto->setPixmap(canto.scaledToHeight(90, Qt::SmoothTransformation));
    }
    // 2. the price-table column only where price tables are used
    if (!m_opcoes.usarTabelaPrecoManual && !m_opcoes.usarTabelaPrecoCliente) {
        // Either option alone keeps the column. The grid takes its columns as a whole list, so the
        // current ones are copied, the one entry is erased and the rest are set again.
        QVector<platform::dataset::GridColumn> colunas = shared::ColunasGrid(dbgItens);
        colunas.erase(std::remove_if(colunas.begin(), colunas.end(),
                                     [](const platform::dataset::GridColumn &c) {
                                         return c.fieldName == QLatin1String("DESCR_TAB_PRECO");
                                     }),
                      colunas.end());
        dbgItens->setColumns(colunas);
    }
    // 3. the screen less the borders
    const QScreen *tela = screen() ? screen() : QGuiApplication::primaryScreen();
    // Falls back to 1024 by 768 when no screen is known. The available area leaves out taskbars
    // and docks.
    const QRect area = tela ? tela->availableGeometry() : QRect(0, 0, 1024, 768);
    resize(1024, 768);
    // An available area of 1920 by 1040 gives a window of 1908 by 990. The size set here excludes
    // the window frame, and the margin leaves room for the frame and title bar.
    resize(area.width() - 12, area.height() - 50);
    move(area.left() + 1, area.top() + 1);
    dbgNFCe->setFocus();
    // 4. a SAT station has no NFC-e status buttons
    if (m_opcoes.tipoCFe.trimmed().toUpper() == QLatin1String("SAT")) {
        // Hiding is enough here: the horizontal layout gives hidden buttons no space, so the
        // remaining ones close up.
        Botao(QStringLiteral("ImageButtonStatusNfe"))->hide();
        Botao(QStringLiteral("ImageButtonStatus"))->hide();
    }
    // 5. per state
    const QString uf = m_opcoes.uf.trimmed().toUpper();
    // The two items are opposites: SP and CE get the document type submenu and lose the
    // contingency filter, and other states get the reverse. It is the same test that FormCreate
    // uses for the starting type.
    const bool spOuCe = uf == QLatin1String("SP") || uf == QLatin1String("CE");
    mnuFiltroContingencia->setVisible(!spOuCe);
    mnuFiltroTipo->setVisible(spOuCe);
    // 6.
    Detalhes1->setChecked(shared::LeParametro(m_conexao, QStringLiteral("NFCE-EXIBIR_DETALHES")).trimmed() ==
                          QLatin1String("S"));
    // 7.
    mnuImprimirComprovanteTroca1->setVisible(
        shared::LeParametro(m_conexao, QStringLiteral("NFCE_IMP_COMP_TROCA")).trimmed() ==
        QLatin1String("S"));
    // 8.
    AtualizaDetalhes();
    // The refresh just before this is needed because the tick restored in step 6 does not emit
    // triggered, so Detalhes1Click has not run. Index 0 is the payment tab, the first one added.
    pcDetalhes->setCurrentIndex(0);
    // 9.
    utilizaMessenger =
        shared::LeParametro(m_conexao, QStringLiteral("MESSENGER_UTILIZA")).trimmed() == QLatin1String("S") &&
        m_opcoes.tipoCFe.trimmed().toUpper() != QLatin1String("SAT");
    // Needs both conditions: the parameter set to "S" and a station that is not SAT. A SAT station
    // hides the item whatever the parameter says.
    mnuEnviarXMLWhatsApp->setVisible(utilizaMessenger);
}

// The handled keys return without reaching QDialog. Other keys go on to it, which keeps its usual
// handling such as Enter for a default button.
void TFormVendasEmitidas::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        reject(); // btSairClick
        return;
    case Qt::Key_F5:
        ImageButtonAtualizaClick();
        return;
    case Qt::Key_F7:
        ExportarparaHTML1Click();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TFormVendasEmitidas::contextMenuEvent(QContextMenuEvent *event)
{
    // popup returns at once instead of waiting for a choice. It still emits aboutToShow, so
    // popOpcoesPopup has run before the menu is visible.
    popOpcoes->popup(event->globalPos());
}

// Runs a dialog through the caller's function when one was given, otherwise with exec, and returns
// the dialog's result code either way.
int TFormVendasEmitidas::executa(QDialog &dialogo)
{
    return m_opcoes.executaModal ? m_opcoes.executaModal(dialogo) : dialogo.exec();
}

// Returns the trimmed text of a field in the current row. A closed or empty list, an unknown field
// and a null value all give an empty string, so callers can compare directly but cannot tell these
// cases apart.
QString TFormVendasEmitidas::CampoAtual(const QString &campo) const
{
    if (!qryNFCe.active() || qryNFCe.isEmpty())
        return {};
    platform::dataset::Field *f = qryNFCe.findField(campo);
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

void TFormVendasEmitidas::popOpcoesPopup()
{
    // Read from the database at each opening, so a changed acceptance shows the next time the menu
    // opens.
    const bool aceito = shared::AceiteTermosNotelio(m_conexao) == QLatin1String("S");
    ReenviarparaoNotelio1->setVisible(aceito);
    // The captions follow the document model of the current row. On an empty list the model is an
    // empty string, and LegendasPopup is still called with it. Apart from visibility only texts
    // change here, so an item's enabled state is left alone.
    const TLegendasPopup l = LegendasPopup(CampoAtual(QStringLiteral("NF_MODELO")));
    mnuEnviar->setText(l.enviar);
    mnuCancelar->setText(l.cancelar);
    mnuInutilizar->setText(l.inutilizar);
    mnuConsultar->setVisible(l.consultarVisivel);
    mnuImprimir->setText(l.imprimir);
    mnuAlterar->setText(l.alterar);
    mnuClonar->setText(l.clonar);
    mnuClonarTodosPendentes->setText(l.clonarTodosPendentes);
}

// A document action calls this first and stops when it returns true, because the user has already
// been told. An empty list gives an empty field and so returns false, which leaves that case to
// the caller.
bool TFormVendasEmitidas::VerificaClonadaNaoProcessada()
{
    if (CampoAtual(QStringLiteral("CLONADO_NPROC")) != QLatin1String("S"))
        return false;
    // The message quotes the caption of mnuAlterar. That text may still belong to a row of another
    // model, since it changes only when the menu opens, so the captions are refreshed first.
    popOpcoesPopup();
    shared::MostraMensagem(
        MensagemClonadaNaoProcessada(CampoAtual(QStringLiteral("NF_MODELO")), mnuAlterar->text()),
        platform::MessageKind::Information);
    return true;
}

} // namespace tavil::pos
