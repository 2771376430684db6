/*
 * Builds the audit window and runs its searches. A search takes the kind chosen in the tree, the
 * period and the user, writes the query into one of two providers and opens the matching client
 * dataset, whose rows reach a grid through a data source. Product field changes have their own
 * provider, dataset and grid; m_conversaoAtiva records which set the last search used, and the
 * export and the column fitting go by it. FormShow has to run first, because it fills the dates,
 * the users and the kinds that a search reads.
 */
#include "backoffice/main/ui/audit_form.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "backoffice/main/consultas_principal.h"
#include "backoffice/main/program_state.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/provider.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/browse/ui/browse_controls.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/errors/exception_handler.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_helpers.h"
#include "shared/routines/ui/grid_columns.h"

namespace tavil::backoffice {

namespace {

// With no connection given, shared::ConexaoPrincipal must already be set, because it is
// dereferenced at once and the form keeps the reference.
platform::db::Connection &conexaoOu(platform::db::Connection *conexao)
{
    return conexao ? *conexao : *shared::ConexaoPrincipal;
}

} // namespace

// m_conexao is declared before the providers in the class, so it is bound by the time they are
// built on it. The data sources have the form as parent and are freed by Qt, the providers by
// their unique_ptr.
TFormAuditoria::TFormAuditoria(QWidget *parent, platform::db::Connection *conexao)
    : TFPadraoFormGeral(parent, conexao), m_conexao(conexaoOu(conexao)),
      m_provEventos(std::make_unique<platform::dataset::Provider>(m_conexao)),
      m_provConversao(std::make_unique<platform::dataset::Provider>(m_conexao)),
      m_fonteEventos(new platform::dataset::DataSource(this)),
      m_fonteConversao(new platform::dataset::DataSource(this))
{
    setObjectName(QStringLiteral("FormAuditoria"));
    setWindowTitle(QStringLiteral("Visualização de eventos do sistema - Auditoria"));
    // The window reads and exports but saves nothing, so the base form's save button and status
    // bar are hidden.
    btngravar->hide();
    StatusBar1->hide();

    auto *filtros = new QWidget(Conteudo());
    auto *linha = new QHBoxLayout(filtros);
    linha->setContentsMargins(0, 0, 0, 0);
    dtpInicial = new QDateEdit(filtros);
    dtpInicial->setObjectName(QStringLiteral("dtpInicial"));
    dtpFinal = new QDateEdit(filtros);
    dtpFinal->setObjectName(QStringLiteral("dtpFinal"));
    for (QDateEdit *d : {dtpInicial, dtpFinal}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    dblFuncionario = new QComboBox(filtros);
    dblFuncionario->setObjectName(QStringLiteral("dblFuncionario"));
    dblFuncionario->setMinimumWidth(200);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), filtros);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnExportar = new QPushButton(QStringLiteral("Exportar"), filtros);
    btnExportar->setObjectName(QStringLiteral("btnExportar"));
    linha->addWidget(new QLabel(QStringLiteral("Período:"), filtros));
    linha->addWidget(dtpInicial);
    linha->addWidget(new QLabel(QStringLiteral("a"), filtros));
    linha->addWidget(dtpFinal);
    linha->addWidget(new QLabel(QStringLiteral("Usuário:"), filtros));
    linha->addWidget(dblFuncionario, 1);
    linha->addWidget(btnPesquisar);
    linha->addWidget(btnExportar);

    Splitter1 = new QSplitter(Qt::Horizontal, Conteudo());
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    TreeViewTipos = new QTreeWidget(Splitter1);
    TreeViewTipos->setObjectName(QStringLiteral("TreeViewTipos"));
    TreeViewTipos->setHeaderHidden(true);
    auto *grades = new QWidget(Splitter1);
    auto *pilha = new QVBoxLayout(grades);
    pilha->setContentsMargins(0, 0, 0, 0);
    DBGridEventos = new platform::ui::DBGrid(grades);
    DBGridEventos->setObjectName(QStringLiteral("DBGridEventos"));
    DBGridConversao = new platform::ui::DBGrid(grades);
    DBGridConversao->setObjectName(QStringLiteral("DBGridConversao"));
    // One grid shows at a time; this start agrees with m_conversaoAtiva being false.
    DBGridConversao->hide();
    pilha->addWidget(DBGridEventos);
    pilha->addWidget(DBGridConversao);
    // The right pane alone has a stretch factor, so the grids take the extra width when the window
    // grows.
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({260, 640});

    // The chain provider, dataset, data source, grid is wired once; a search then just changes the
    // provider's query and reopens the dataset.
    cdsEventos.setProvider(m_provEventos.get());
    cdsConversao.setProvider(m_provConversao.get());
    m_fonteEventos->setDataSet(&cdsEventos);
    m_fonteConversao->setDataSet(&cdsConversao);
    DBGridEventos->setDataSource(m_fonteEventos);
    DBGridConversao->setDataSource(m_fonteConversao);
    // The first text of each entry is a field name of the result; DATA and HORA are looked up
    // again by btnPesquisarClick to set their formats.
    DBGridEventos->setColumns({{QStringLiteral("DATA"), QStringLiteral("Data"), 80},
                               {QStringLiteral("HORA"), QStringLiteral("Hora"), 50},
                               {QStringLiteral("NOMEFUNCIONARIO"), QStringLiteral("Usuário"), 140},
                               {QStringLiteral("DESCRICAO"), QStringLiteral("Evento"), 380},
                               {QStringLiteral("BUILD"), QStringLiteral("Versão"), 90}});
    DBGridConversao->setColumns(
        {{QStringLiteral("ID_IDENTIFICADOR"), QStringLiteral("Código"), 70},
         {QStringLiteral("CAMPO_ALTERADO"), QStringLiteral("Campo"), 140},
         {QStringLiteral("INFO_NOVA"), QStringLiteral("Informação Nova"), 180},
         {QStringLiteral("INFO_ANTERIOR"), QStringLiteral("Informação Anterior"), 180},
         {QStringLiteral("DATA_HORA"), QStringLiteral("Data e hora"), 130}});
    for (platform::ui::DBGrid *grade : {DBGridEventos, DBGridConversao}) {
        // The grid is captured by value, since the loop variable is gone by the time a cell is
        // drawn.
        grade->onDrawColumnCell = [grade](platform::ui::GridCell &celula) {
            shared::DesenhaGradeZebrada(grade, celula, iCorListraPadrao);
        };
        connect(grade, &platform::ui::DBGrid::titleClick, this,
                [this, grade](int coluna) { shared::OrdenaGridPelaColuna(grade, coluna, true); });
    }
    // GradeAtiva() is asked at each move, so the grid being shown is the one refitted.
    connect(Splitter1, &QSplitter::splitterMoved, this,
            [this] { shared::AjustaColunasGrade(GradeAtiva(), 0); });

    auto *layout = new QVBoxLayout(Conteudo());
    layout->addWidget(filtros);
    layout->addWidget(Splitter1, 1);

    connect(btnPesquisar, &QPushButton::clicked, this, &TFormAuditoria::btnPesquisarClick);
    connect(btnExportar, &QPushButton::clicked, this, &TFormAuditoria::btnExportarClick);
    // A click on a kind searches straight away; the lambda drops the item and column that the
    // signal carries.
    connect(TreeViewTipos, &QTreeWidget::itemClicked, this, [this] { btnPesquisarClick(); });
    AbreExportacao = [](const QString &arquivo) { shared::AbreArquivo(arquivo); };
    resize(960, 560);
}

TFormAuditoria::~TFormAuditoria()
{
    // The datasets are members and are destroyed before the base class deletes the data sources,
    // so the sources must let go of them here or they would point at destroyed objects.
    m_fonteEventos->setDataSet(nullptr);
    m_fonteConversao->setDataSet(nullptr);
}

void TFormAuditoria::FormShow()
{
    TFPadraoFormGeral::FormShow();
    // Today comes from the database server, so the period does not depend on the workstation's
    // clock.
    const QDate hoje = shared::LeDataHoraServidor(&m_conexao, QLatin1Char('D')).date();
    dtpFinal->setDate(hoje);
    // Opens on the last 180 days: on day 200 of a year the period starts on day 20.
    dtpInicial->setDate(hoje.addDays(-180));

    dblFuncionario->clear();
    // The blank first entry carries -1, the same value the filter gets when no user is chosen.
    dblFuncionario->addItem(QString(), -1);
    // A failure while loading users or kinds is reported and the form still opens, with whatever
    // was added before it.
    try {
        for (const auto &[id, nome] : TConsultasPrincipal(m_conexao).FuncionariosAtivos())
            dblFuncionario->addItem(nome, id);
        TreeViewTipos->clear();
        // The item adds itself to the tree, which owns it. Just the caption is stored; TipoDoNo
        // turns it back into the kind when needed.
        for (const TTipoAuditoria &tipo : TiposAuditoria(m_conexao))
            new QTreeWidgetItem(TreeViewTipos, {tipo.legenda()});
        MostraTiposInteiros();
    } catch (const std::exception &erro) {
        shared::TExcecoes::ManipulaExcecoes(objectName(), erro);
    }
    // From the tax-rule service: the product field changes.
    if (property("Tag").toInt() == 2) {
        // The kind is found by its caption, not by its position; if the kinds were not loaded, the
        // loop ends without a search.
        for (int i = 0; i < TreeViewTipos->topLevelItemCount(); ++i)
            if (TipoDoNo(TreeViewTipos->topLevelItem(i)->text(0)) == kTipoAlteracoesProdutos) {
                TreeViewTipos->setCurrentItem(TreeViewTipos->topLevelItem(i));
                // Selecting the item in code does not emit itemClicked, so the search is called
                // explicitly.
                btnPesquisarClick();
                break;
            }
    }
}

void TFormAuditoria::MostraTiposInteiros()
{
    // the list of kinds as wide as its longest kind, the events' grids taking the rest
    const QList<int> tamanhos = Splitter1->sizes();
    // QTreeView declares sizeHintForColumn protected, while the base view has it public, hence the
    // cast. The scroll bar's width is counted even while the bar is hidden.
    const int precisa = static_cast<const QAbstractItemView *>(TreeViewTipos)->sizeHintForColumn(0) +
                        2 * TreeViewTipos->frameWidth() +
                        TreeViewTipos->verticalScrollBar()->sizeHint().width();
    // The total stays the same: sizes 260 and 640 with 300 needed become 300 and 600. A list
    // already wide enough is not narrowed, and the grids' share stops at zero.
    if (tamanhos.size() == 2 && tamanhos[0] < precisa)
        Splitter1->setSizes({precisa, std::max(0, tamanhos[0] + tamanhos[1] - precisa)});
}

void TFormAuditoria::FormKeyDown(QKeyEvent *event)
{
    // Delete in the user box goes back to the blank entry, meaning no user filter, and the key is
    // not passed on to the base form.
    if (event->key() == Qt::Key_Delete && dblFuncionario->hasFocus()) {
        dblFuncionario->setCurrentIndex(0);
        return;
    }
    TFPadraoFormGeral::FormKeyDown(event);
}

QString TFormAuditoria::TipoSelecionado() const
{
    const QTreeWidgetItem *no = TreeViewTipos->currentItem();
    return no ? TipoDoNo(no->text(0)) : QString();
}

platform::ui::DBGrid *TFormAuditoria::GradeAtiva() const
{
    return m_conversaoAtiva ? DBGridConversao : DBGridEventos;
}

void TFormAuditoria::btnPesquisarClick()
{
    // The period is checked before the kind, so a wrong period gives its message even with no kind
    // selected; a missing kind ends the search silently.
    if (const auto erro = ConferePeriodoAuditoria(dtpInicial->date(), dtpFinal->date())) {
        shared::MostraMensagem(*erro, platform::MessageKind::Information);
        return;
    }
    const QString tipo = TipoSelecionado();
    if (tipo.isEmpty())
        return;
    TFiltroAuditoria filtro;
    filtro.tipo = tipo;
    filtro.inicio = dtpInicial->date();
    filtro.fim = dtpFinal->date();
    // currentData() is invalid when the box has no current entry, and that too becomes -1.
    filtro.idFuncionario =
        dblFuncionario->currentData().isValid() ? dblFuncionario->currentData().toInt() : -1;
    // Set before the query runs, so GradeAtiva() already answers for this search even if it fails.
    m_conversaoAtiva = tipo == kTipoAlteracoesProdutos;
    platform::dataset::ClientDataSet &dados = m_conversaoAtiva ? cdsConversao : cdsEventos;
    platform::dataset::Provider &provedor = m_conversaoAtiva ? *m_provConversao : *m_provEventos;
    try {
        // The dataset is reused between searches, so it is closed before its query is replaced and
        // then opened again.
        dados.close();
        PreparaConsultaAuditoria(provedor.query(), filtro);
        dados.open();
        // The two searches return different fields, so each lookup may give null and is tested. In
        // these formats "nn" is the minutes.
        if (auto *hora = dados.findField(QStringLiteral("HORA")))
            hora->setDisplayFormat(QStringLiteral("HH:nn"));
        if (auto *data = dados.findField(QStringLiteral("DATA")))
            data->setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
        if (auto *dataHora = dados.findField(QStringLiteral("DATA_HORA")))
            dataHora->setDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn:ss"));
    } catch (const std::exception &erro) {
        shared::TExcecoes::ManipulaExcecoes(objectName(), erro);
    }
    // This runs after a failed search as well, so the visible grid keeps matching
    // m_conversaoAtiva.
    DBGridConversao->setVisible(m_conversaoAtiva);
    DBGridEventos->setVisible(!m_conversaoAtiva);
    GradeAtiva()->viewport()->update();
}

void TFormAuditoria::btnExportarClick()
{
    platform::ui::DBGrid *grade = GradeAtiva();
    // Nothing is exported without a selected kind or when the active grid has no dataset, a closed
    // one or one without rows.
    if (TipoSelecionado().isEmpty() || !grade->dataSet() || !grade->dataSet()->active() ||
        grade->dataSet()->isEmpty())
        return;
    try {
        // The path is kept before the page is opened, so it remains known if opening it throws.
        ArquivoExportado = shared::ExportaGridHTML(m_conexao, grade, QStringLiteral("Eventos de auditoria"));
        // The page stays readable by its owner only.
        QFile::setPermissions(ArquivoExportado, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (AbreExportacao)
            AbreExportacao(ArquivoExportado);
    } catch (const std::exception &erro) {
        shared::TExcecoes::ManipulaExcecoes(objectName(), erro);
    }
}

} // namespace tavil::backoffice
