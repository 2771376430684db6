/*
 * Builds the sharing settings window, loads the stored configuration into its boxes and, on
 * "Confirmar", gathers them into one GravacaoCentral for GravaConfiguracaoCentral. FormCreate
 * lists the stored companies and then sets the boxes; since setting a box runs its handler,
 * FIsOpening keeps the tax, ISS, seller and unit questions quiet until FormShow. AtualizaControles
 * is the central rule for what is enabled, and the handlers call it after a change that affects
 * it. The companies live in the in-memory cdsFiliais until the save, whereas the ranges in
 * cdsFaixas come from the database and are written at once by the handlers of their own tab.
 */
#include "backoffice/sharing/ui/config_central_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <climits>

#include "backoffice/sharing/ui/config_central_apoio.h"
#include "backoffice/sharing/ui/termo_uso_multi_empresa.h"
#include "platform/core/message_hook.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/modal_result.h"
#include "shared/persistence/sharing/multi_config.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/installation_serial.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

using platform::MessageKind;
using shared::CaixaMensagem;
using shared::MostraMensagem;

using namespace config_central;

namespace {

// The box layout that holds the button (searched through nested layouts).
QBoxLayout *layoutDoBotao(QLayout *layout, QWidget *botao)
{
    // A layout item that holds a widget or a spacer has no layout of its own, so the recursion
    // below passes null here and that branch ends.
    if (!layout)
        return nullptr;
    // indexOf sees the direct items of a layout and not those of nested ones, which is why the
    // search has to descend.
    if (auto *caixa = qobject_cast<QBoxLayout *>(layout); caixa && caixa->indexOf(botao) >= 0)
        return caixa;
    for (int i = 0; i < layout->count(); ++i)
        if (QBoxLayout *achado = layoutDoBotao(layout->itemAt(i)->layout(), botao))
            return achado;
    return nullptr;
}

} // namespace

// Runs the terms of use as a modal dialog and returns its result; the handler of
// cbSincronizaMultiEmpresas takes anything but mrOk as a refusal. It is an assignable static
// function, so the dialog can be replaced without touching that handler.
std::function<int(QWidget *)> TfmConfigCentralCompartilhamento::MostraTermoUso = [](QWidget *parent) {
    TfrmTermoUsoMultiEmpresa termo(parent);
    return termo.exec();
};

QCheckBox *TfmConfigCentralCompartilhamento::caixa(QWidget *pai, const QString &nome, const QString &legenda,
                                                   bool marcada)
{
    auto *c = new QCheckBox(legenda, pai);
    c->setObjectName(nome);
    // The constructor creates its boxes before it connects any handler, so this initial state
    // triggers no question and no update.
    c->setChecked(marcada);
    return c;
}

// Setting a box (by the user or by the program) runs its event, as the stored configuration is loaded.
void TfmConfigCentralCompartilhamento::aoClicar(QCheckBox *c, std::function<void(bool)> acao)
{
    // toggled is emitted when the state really changes, so setting a box to the value it already
    // has runs nothing. The handlers rely on this: they uncheck boxes from inside their own
    // events, and the chain stops once nothing changes any more.
    connect(c, &QCheckBox::toggled, this, [acao = std::move(acao)](bool marcada) { acao(marcada); });
}

// Creates the three tabs first and connects the events last, because a handler such as
// AtualizaControles touches controls from all of the tabs and would otherwise meet pointers not
// yet set.
TfmConfigCentralCompartilhamento::TfmConfigCentralCompartilhamento(QWidget *parent,
                                                                   platform::db::Connection *conexao)
    : TFPadraoFormGeral(parent, conexao), m_conexao(&shared::ConexaoOuPrincipal(conexao))
{
    setObjectName(QStringLiteral("fmConfigCentralCompartilhamento"));
    setWindowTitle(QStringLiteral("Configurações Central de Compartilhamento"));
    // CustomizeWindowHint is what lets the title-bar buttons be switched off one by one. Without a
    // close button, the visible ways out are "Sair", which ends with mrCancel, and "Confirmar",
    // which ends with mrOk after saving.
    setWindowFlags(
        (windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
        ~(Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint | Qt::WindowMinMaxButtonsHint));
    btngravar->setText(QStringLiteral("Confirmar"));

    auto *raiz = new QVBoxLayout(Conteudo());
    raiz->setContentsMargins(0, 0, 0, 0);
    pcPrincipal = new QTabWidget(Conteudo());
    pcPrincipal->setObjectName(QStringLiteral("pcPrincipal"));
    raiz->addWidget(pcPrincipal);

    // --- tab "Dados"
    tabDados = new QWidget;
    pcPrincipal->addTab(tabDados, QStringLiteral("Dados"));
    auto *dados = new QVBoxLayout(tabDados);
    cbSincronizaMultiEmpresas = caixa(tabDados, QStringLiteral("cbSincronizaMultiEmpresas"),
                                      QStringLiteral("Utilizar Central de Compartilhamento entre empresas"));
    dados->addWidget(cbSincronizaMultiEmpresas);
    Label2 = new QLabel(QStringLiteral("Dados para Compartilhamento"), tabDados);
    dados->addWidget(Label2);

    auto *grade = new QGridLayout;
    auto *gClientes = new QVBoxLayout;
    cbClientes = caixa(tabDados, QStringLiteral("cbClientes"), QStringLiteral("Clientes"), true);
    chkCampoVendedor = caixa(tabDados, QStringLiteral("chkCampoVendedor"), QStringLiteral("Campo Vendedor"));
    chkAdicionaisClientes =
        caixa(tabDados, QStringLiteral("chkAdicionaisClientes"), QStringLiteral("Campos Adicionais"));
    chkCampoObsCliente =
        caixa(tabDados, QStringLiteral("chkCampoObsCliente"), QStringLiteral("Campo Observação"));
    cbLimiteCredito = caixa(tabDados, QStringLiteral("cbLimiteCredito"), QStringLiteral("Limite de crédito"));
    for (QCheckBox *c :
         {cbClientes, chkCampoVendedor, chkAdicionaisClientes, chkCampoObsCliente, cbLimiteCredito})
        gClientes->addWidget(c);
    auto *gProdutos = new QVBoxLayout;
    cbProdutos = caixa(tabDados, QStringLiteral("cbProdutos"), QStringLiteral("Produtos"), true);
    chkUnidadeMedida =
        caixa(tabDados, QStringLiteral("chkUnidadeMedida"), QStringLiteral("Unidade de Medida"));
    chkAdicionaisProdutos =
        caixa(tabDados, QStringLiteral("chkAdicionaisProdutos"), QStringLiteral("Campos Adicionais"));
    chkCampoObsProduto =
        caixa(tabDados, QStringLiteral("chkCampoObsProduto"), QStringLiteral("Campo Observação"));
    cbProd_PrecoVenda =
        caixa(tabDados, QStringLiteral("cbProd_PrecoVenda"), QStringLiteral("Preço de venda"));
    cbProd_PrecoCusto =
        caixa(tabDados, QStringLiteral("cbProd_PrecoCusto"), QStringLiteral("Preço de custo"));
    // Stays disabled until AtualizaControles finds both sharing and products marked.
    cbProd_PrecoCusto->setEnabled(false);
    cbProd_ICMS = caixa(tabDados, QStringLiteral("cbProd_ICMS"), QStringLiteral("ICMS"));
    chkTaxaNFe = caixa(tabDados, QStringLiteral("chkTaxaNFe"), QStringLiteral("Campo Taxa ICMS/ISS"));
    chkTaxaNFCe = caixa(tabDados, QStringLiteral("chkTaxaNFCe"), QStringLiteral("Campo Taxa ICMS/ISS CFe"));
    chkAliquotaISS = caixa(tabDados, QStringLiteral("chkAliquotaISS"), QStringLiteral("Aliquota ISS"));
    for (QCheckBox *c :
         {cbProdutos, chkUnidadeMedida, chkAdicionaisProdutos, chkCampoObsProduto, cbProd_PrecoVenda,
          cbProd_PrecoCusto, cbProd_ICMS, chkTaxaNFe, chkTaxaNFCe, chkAliquotaISS})
        gProdutos->addWidget(c);
    auto *gFornecedores = new QVBoxLayout;
    cbFornecedores = caixa(tabDados, QStringLiteral("cbFornecedores"), QStringLiteral("Fornecedores"), true);
    chkAdicionaisFornecedor =
        caixa(tabDados, QStringLiteral("chkAdicionaisFornecedor"), QStringLiteral("Campos Adicionais"));
    chkCampoObsFornecedor =
        caixa(tabDados, QStringLiteral("chkCampoObsFornecedor"), QStringLiteral("Campo Observação"));
    cbParametrizacao =
        caixa(tabDados, QStringLiteral("cbParametrizacao"), QStringLiteral("Parametrização de Produtos"));
    cbParametrizacao->setEnabled(false);
    for (QCheckBox *c : {cbFornecedores, chkAdicionaisFornecedor, chkCampoObsFornecedor, cbParametrizacao})
        gFornecedores->addWidget(c);
    for (QVBoxLayout *l : {gClientes, gProdutos, gFornecedores})
        l->addStretch();
    grade->addLayout(gClientes, 0, 0);
    grade->addLayout(gProdutos, 0, 1);
    grade->addLayout(gFornecedores, 0, 2);
    dados->addLayout(grade);
    cbBasePrincipal =
        caixa(tabDados, QStringLiteral("cbBasePrincipal"), QStringLiteral("Esta empresa é a BASE principal"));
    dados->addWidget(cbBasePrincipal);

    Label1 = new QLabel(QStringLiteral("Filiais cadastradas"), tabDados);
    dados->addWidget(Label1);
    cdsFiliais.objectName = QStringLiteral("cdsFiliais");
    // A CNPJ has 14 digits and a 32-bit integer holds at most 10, so the field must be a large
    // integer; reads and comparisons use qint64 accordingly.
    cdsFiliais.addField(QStringLiteral("CNPJ"), platform::ftLargeint);
    cdsFiliais.addField(QStringLiteral("SERIAL"), platform::ftString, 15);
    cdsFiliais.addField(QStringLiteral("LOCAL"), platform::ftInteger);
    cdsFiliais.addField(QStringLiteral("NOME"), platform::ftString, 80);
    cdsFiliais.addField(QStringLiteral("ID"), platform::ftInteger);
    // Display copy of CNPJ for the grid, 18 characters long like "99.999.999/9999-99".
    // IncluiFilial fills it, and dadosGravacao leaves it out of what is saved.
    cdsFiliais.addField(QStringLiteral("CNPJMASK"), platform::ftString, 18);
    // Creates the set in memory from the fields declared above, with no provider behind it.
    // Inserting or removing a company therefore changes nothing in the database until "Confirmar".
    cdsFiliais.createDataSet();
    m_dsFiliais = new platform::dataset::DataSource(this);
    m_dsFiliais->setDataSet(&cdsFiliais);
    dbgItens = new platform::ui::DBGrid(tabDados);
    dbgItens->setObjectName(QStringLiteral("dbgItens"));
    dbgItens->setDataSource(m_dsFiliais);
    dbgItens->setColumns({{QStringLiteral("CNPJMASK"), QStringLiteral("CNPJ"), 130},
                          {QStringLiteral("SERIAL"), QStringLiteral("Serial"), 100},
                          {QStringLiteral("NOME"), QStringLiteral("Nome"), 220},
                          {QStringLiteral("LOCAL"), QStringLiteral("Filial local"), 70}});
    dados->addWidget(dbgItens, 1);

    auto *entrada = new QHBoxLayout;
    Label3 = new QLabel(QStringLiteral("CNPJ"), tabDados);
    edCNPJ = new QLineEdit(tabDados);
    edCNPJ->setObjectName(QStringLiteral("edCNPJ"));
    edCNPJ->setInputMask(QStringLiteral("99.999.999/9999-99"));
    Label4 = new QLabel(QStringLiteral("Serial"), tabDados);
    edSerial = new QLineEdit(tabDados);
    edSerial->setObjectName(QStringLiteral("edSerial"));
    edSerial->setMaxLength(12);
    Label8 = new QLabel(QStringLiteral("Nome Fantasia"), tabDados);
    edNome = new QLineEdit(tabDados);
    edNome->setObjectName(QStringLiteral("edNome"));
    edNome->setMaxLength(80);
    // Turns the text into capitals while it is typed. setText would send the cursor to the end, so
    // its position is restored, which keeps editing in the middle of a word possible. textEdited
    // is not emitted for setText, so the handler does not call itself.
    for (QLineEdit *e : {edSerial, edNome})
        connect(e, &QLineEdit::textEdited, e, [e](const QString &texto) {
            const int pos = e->cursorPosition();
            e->setText(texto.toUpper());
            e->setCursorPosition(pos);
        });
    Button1 = new QPushButton(QStringLiteral("Inserir"), tabDados);
    SpeedButton1 = new QToolButton(tabDados);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Remover"));
    SpeedButton1->setToolTip(QStringLiteral("Remover a filial selecionada"));
    entrada->addWidget(Label3);
    entrada->addWidget(edCNPJ);
    entrada->addWidget(Label4);
    entrada->addWidget(edSerial);
    entrada->addWidget(Label8);
    entrada->addWidget(edNome, 1);
    entrada->addWidget(Button1);
    entrada->addWidget(SpeedButton1);
    dados->addLayout(entrada);

    // --- tab "Cadastro de Faixa de ID"
    tabFaixa = new QWidget;
    pcPrincipal->addTab(tabFaixa, QStringLiteral("Cadastro de Faixa de ID"));
    auto *faixa = new QVBoxLayout(tabFaixa);
    chkRangeID = caixa(tabFaixa, QStringLiteral("chkRangeID"), QStringLiteral("Utilizar faixa de ID"));
    faixa->addWidget(chkRangeID);
    auto *linha = new QHBoxLayout;
    Label6 = new QLabel(QStringLiteral("Empresa"), tabFaixa);
    cbxEmpresa = new QComboBox(tabFaixa);
    cbxEmpresa->setObjectName(QStringLiteral("cbxEmpresa"));
    cbxEmpresa->setMinimumWidth(160);
    Label7 = new QLabel(QStringLiteral("Tabela"), tabFaixa);
    cbxTable = new QComboBox(tabFaixa);
    cbxTable->setObjectName(QStringLiteral("cbxTable"));
    cbxTable->setMinimumWidth(170);
    Label9 = new QLabel(QStringLiteral("De"), tabFaixa);
    SpinEditFrom = new QSpinBox(tabFaixa);
    SpinEditFrom->setObjectName(QStringLiteral("SpinEditFrom"));
    SpinEditFrom->setRange(1, 1000000);
    SpinEditFrom->setSingleStep(100000);
    SpinEditFrom->setValue(1);
    Label10 = new QLabel(QStringLiteral("Até"), tabFaixa);
    SpinEditTo = new QSpinBox(tabFaixa);
    SpinEditTo->setObjectName(QStringLiteral("SpinEditTo"));
    // Unlike the start, this field admits nearly any int, negative ones included. Whether the two
    // ends make an acceptable range is decided by ConfereFaixa when Button4 is clicked.
    SpinEditTo->setRange(INT_MIN + 1, INT_MAX);
    SpinEditTo->setSingleStep(100000);
    SpinEditTo->setValue(100000);
    for (QWidget *w : std::initializer_list<QWidget *>{Label6, cbxEmpresa, Label7, cbxTable, Label9,
                                                       SpinEditFrom, Label10, SpinEditTo})
        linha->addWidget(w);
    faixa->addLayout(linha);
    auto *linha2 = new QHBoxLayout;
    chkAll = caixa(tabFaixa, QStringLiteral("chkAll"), QStringLiteral("Atualizar todas tabelas"));
    Button4 = new QPushButton(QStringLiteral("Confirmar"), tabFaixa);
    Button4->setObjectName(QStringLiteral("Button4"));
    linha2->addWidget(chkAll);
    linha2->addStretch();
    linha2->addWidget(Button4);
    faixa->addLayout(linha2);
    gbFaixas = new QGroupBox(QStringLiteral("Faixas de IDs"), tabFaixa);
    auto *gbLayout = new QVBoxLayout(gbFaixas);
    // m_provFaixas owns the provider and cdsFaixas receives a bare pointer to it, so the provider
    // must stay alive as long as the set is used. Only the statement is set here; abreFaixas opens
    // the set when the tab is first shown.
    m_provFaixas = std::make_unique<platform::dataset::Provider>(*m_conexao);
    m_provFaixas->query().setSql(SqlFaixas());
    cdsFaixas.objectName = QStringLiteral("cdsFaixas");
    cdsFaixas.setProvider(m_provFaixas.get());
    m_dsFaixas = new platform::dataset::DataSource(this);
    m_dsFaixas->setDataSet(&cdsFaixas);
    DBGrid1 = new platform::ui::DBGrid(gbFaixas);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(m_dsFaixas);
    DBGrid1->setColumns({{QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), 140},
                         {QStringLiteral("TABLE_NAME"), QStringLiteral("Tabela"), 180},
                         {QStringLiteral("START_ID"), QStringLiteral("Início"), 90},
                         {QStringLiteral("END_ID"), QStringLiteral("Fim"), 90}});
    // Without this policy Qt does not emit customContextMenuRequested, and the "Excluir" menu
    // connected below would not appear.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    gbLayout->addWidget(DBGrid1);
    faixa->addWidget(gbFaixas, 1);
    auto *linha3 = new QHBoxLayout;
    lblMensagem = new QLabel(tabFaixa);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    Button2 = new QPushButton(QStringLiteral("Visualizar ID atual das tabelas"), tabFaixa);
    linha3->addWidget(lblMensagem, 1);
    linha3->addWidget(Button2);
    faixa->addLayout(linha3);

    // --- tab "Forçar Replicação"
    tabReplicacao = new QWidget;
    pcPrincipal->addTab(tabReplicacao, QStringLiteral("Forçar Replicação"));
    auto *replicacao = new QVBoxLayout(tabReplicacao);
    auto *gbForcar = new QGroupBox(QStringLiteral("Forçar Replicação"), tabReplicacao);
    auto *gbForcarLayout = new QVBoxLayout(gbForcar);
    checkClientes = caixa(gbForcar, QStringLiteral("checkClientes"), QStringLiteral("Clientes"));
    checkFornecedores = caixa(gbForcar, QStringLiteral("checkFornecedores"), QStringLiteral("Fornecedores"));
    checkProdutos = caixa(gbForcar, QStringLiteral("checkProdutos"), QStringLiteral("Produtos"));
    CheckBoxFlushDB =
        caixa(gbForcar, QStringLiteral("CheckBoxFlushDB"), QStringLiteral("Limpar cache do Redis"));
    for (QCheckBox *c : {checkClientes, checkFornecedores, checkProdutos, CheckBoxFlushDB})
        gbForcarLayout->addWidget(c);
    auto *linhaForcar = new QHBoxLayout;
    bForcarSincronizacao = new QPushButton(QStringLiteral("Forçar replicação agora"), gbForcar);
    // Matches the four boxes above, which all start unmarked; from then on atualizaBotaoForcar
    // decides.
    bForcarSincronizacao->setEnabled(false);
    LabelFlushDB = new QLabel(QStringLiteral("Concluído"), gbForcar);
    // Shown by ForcarSincronizacaoClick once the cache has been cleared.
    LabelFlushDB->setVisible(false);
    linhaForcar->addWidget(bForcarSincronizacao);
    linhaForcar->addWidget(LabelFlushDB);
    linhaForcar->addStretch();
    gbForcarLayout->addLayout(linhaForcar);
    replicacao->addWidget(gbForcar);
    auto *gbLog = new QGroupBox(QStringLiteral("Limpar logs da base local"), tabReplicacao);
    auto *gbLogLayout = new QHBoxLayout(gbLog);
    Button5 = new QPushButton(QStringLiteral("Limpar log agora"), gbLog);
    gbLogLayout->addWidget(Button5);
    gbLogLayout->addStretch();
    replicacao->addWidget(gbLog);
    replicacao->addStretch();

    // "Sair" beside "Confirmar".
    Button3 = new QPushButton(QStringLiteral("Sair"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setMinimumSize(80, 25);
    // Push buttons in a dialog are auto-default, so Enter could press this one while it has a
    // neighbouring focus; switching that off keeps Enter from leaving the window without saving.
    Button3->setAutoDefault(false);
    // btngravar is placed by the base form, so its layout has to be searched for from the top. If
    // no box layout holds it, "Sair" is simply not inserted into one.
    if (QBoxLayout *botoes = layoutDoBotao(layout(), btngravar))
        botoes->insertWidget(botoes->indexOf(btngravar) + 1, Button3);
    connect(Button3, &QPushButton::clicked, this, [this] { done(platform::ui::mrCancel); });

    // --- events
    aoClicar(cbSincronizaMultiEmpresas, [this](bool marcada) {
        // The terms are asked for while the flag says they still apply, that is, until the stored
        // configuration has sharing on. A refusal unchecks the box, which runs this handler again
        // with false; the terms are then skipped and the controls are updated for sharing off.
        if (marcada && DeveApresentarMsgUtilizacao && MostraTermoUso(this) != platform::ui::mrOk)
            cbSincronizaMultiEmpresas->setChecked(false);
        AtualizaControles();
    });
    // Marking the main base adds this database's own company to the list; unmarking it does not
    // remove the company. The range controls depend on this box too, and PreencheAbaFaixa updates
    // them when their tab is opened.
    aoClicar(cbBasePrincipal, [this](bool marcada) {
        if (marcada)
            IncluiEmpresaPrincipal();
    });
    for (QCheckBox *c : {cbClientes, cbFornecedores, cbLimiteCredito, chkRangeID})
        aoClicar(c, [this](bool) { AtualizaControles(); });
    // The sale price follows the products box in both directions. The operator can unmark it
    // afterwards, and CarregaConfiguracao sets it after the products box so that the stored value
    // prevails.
    aoClicar(cbProdutos, [this](bool marcada) {
        cbProd_PrecoVenda->setChecked(marcada);
        AtualizaControles();
    });
    for (QCheckBox *c : {chkTaxaNFe, chkTaxaNFCe, cbProd_ICMS})
        aoClicar(c, [this, c](bool marcada) { taxaClicada(c, marcada); });
    aoClicar(chkAliquotaISS, [this](bool marcada) {
        perguntaAoMarcar(
            chkAliquotaISS, marcada,
            QStringLiteral("Atenção: certifique-se que a aliquota de ISS é igual para todas as empresas."));
    });
    aoClicar(chkCampoVendedor, [this](bool marcada) {
        perguntaAoMarcar(
            chkCampoVendedor, marcada,
            QStringLiteral("Atenção: Certifique-se que os vendedores estejam no mesmo padrão em  todas "
                           "as empresas."));
    });
    aoClicar(chkUnidadeMedida, [this](bool marcada) {
        perguntaAoMarcar(
            chkUnidadeMedida, marcada,
            QStringLiteral("Certifique-se que as unidades estejam no mesmo padrão em todas as empresas."));
    });
    for (QCheckBox *c : {checkClientes, checkFornecedores, checkProdutos, CheckBoxFlushDB})
        aoClicar(c, [this](bool) { atualizaBotaoForcar(); });
    connect(Button1, &QPushButton::clicked, this, &TfmConfigCentralCompartilhamento::InserirClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TfmConfigCentralCompartilhamento::ExcluiFilialAtual);
    // Compares the page and not its index, so the test does not depend on the order of the tabs.
    connect(pcPrincipal, &QTabWidget::currentChanged, this, [this](int indice) {
        if (pcPrincipal->widget(indice) == tabFaixa)
            PreencheAbaFaixa();
    });
    connect(Button4, &QPushButton::clicked, this, &TfmConfigCentralCompartilhamento::ConfirmaFaixaClick);
    connect(DBGrid1, &platform::ui::DBGrid::dblClick, this,
            &TfmConfigCentralCompartilhamento::SelecionaFaixaDaGrade);
    // The grid is a scroll area, so the point arrives in viewport coordinates and is mapped from
    // the viewport. exec returns null when the menu is dismissed, which differs from the action
    // and deletes nothing.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint &ponto) {
        QMenu menu(this);
        QAction *excluir = menu.addAction(QStringLiteral("Excluir"));
        if (menu.exec(DBGrid1->viewport()->mapToGlobal(ponto)) == excluir)
            ExcluiFaixaAtual();
    });
    connect(Button2, &QPushButton::clicked, this, &TfmConfigCentralCompartilhamento::MostraIdsAtuais);
    connect(bForcarSincronizacao, &QPushButton::clicked, this,
            &TfmConfigCentralCompartilhamento::ForcarSincronizacaoClick);
    connect(Button5, &QPushButton::clicked, this, &TfmConfigCentralCompartilhamento::LimparLogClick);

    // The controls that have no name of their own yet are found by their member's name.
    const std::pair<QObject *, const char *> nomes[] = {{tabDados, "tabDados"},
                                                        {tabFaixa, "tabFaixa"},
                                                        {tabReplicacao, "tabReplicacao"},
                                                        {Label1, "Label1"},
                                                        {Label2, "Label2"},
                                                        {Label3, "Label3"},
                                                        {Label4, "Label4"},
                                                        {Label6, "Label6"},
                                                        {Label7, "Label7"},
                                                        {Label8, "Label8"},
                                                        {Label9, "Label9"},
                                                        {Label10, "Label10"},
                                                        {Button1, "Button1"},
                                                        {Button2, "Button2"},
                                                        {Button5, "Button5"},
                                                        {gbFaixas, "gbFaixas"},
                                                        {bForcarSincronizacao, "bForcarSincronizacao"},
                                                        {LabelFlushDB, "LabelFlushDB"}};
    for (const auto &[controle, nome] : nomes)
        controle->setObjectName(QLatin1String(nome));

    resize(760, 560);
}

TfmConfigCentralCompartilhamento::~TfmConfigCentralCompartilhamento() = default;

// The order of the steps matters. FIsOpening must be set before any box is loaded, or the stored
// marks would raise the confirmation questions. The companies come before the configuration
// because loading a marked cbBasePrincipal adds the own company: with the list already filled, the
// stored entry and its name are kept and the addition is dropped as a duplicate.
void TfmConfigCentralCompartilhamento::FormCreate()
{
    TFPadraoFormGeral::FormCreate();
    FIsOpening = true;
    ApresentarMsgErro = true;
    pcPrincipal->setCurrentWidget(tabDados);
    // No event has run yet, so the initial enabled states and the hidden tabs have to be set
    // explicitly.
    AtualizaControles();
    CarregaFiliais();
    CarregaConfiguracao();
}

// From here on the marks come from the operator, so the confirmation questions are switched on.
// The ICMS box is hidden here, and dadosGravacao writes 0 for its column.
void TfmConfigCentralCompartilhamento::FormShow()
{
    TFPadraoFormGeral::FormShow();
    FIsOpening = false;
    cbProd_ICMS->setVisible(false);
}

// Called after the box has changed, so a No has to take the mark back. That setChecked(false) runs
// the event again with marcada false, which returns at the first test and asks nothing.
void TfmConfigCentralCompartilhamento::perguntaAoMarcar(QCheckBox *c, bool marcada, const QString &texto)
{
    if (FIsOpening || !marcada)
        return;
    if (!pergunta(texto, kAtencao))
        c->setChecked(false);
}

// Handles three cases. Marked and confirmed: only the controls are updated. Marked and refused:
// the box is unchecked, and the nested event takes the last branch. Unmarked: the ISS rate is
// unmarked as well, without a question, since perguntaAoMarcar ignores unmarking.
void TfmConfigCentralCompartilhamento::taxaClicada(QCheckBox *c, bool marcada)
{
    if (FIsOpening)
        return;
    if (marcada &&
        !pergunta(
            QStringLiteral("Atenção: Ao marcar essa opção garanta que o cadastro das taxas esteja igual em "
                           "todas as empresas, caso contrário o item pode não ser cadastrado ou ficar com "
                           "tributação incorreta."),
            kAtencao))
        c->setChecked(false); // runs this event again, unchecked
    else if (!c->isChecked())
        chkAliquotaISS->setChecked(false);
    AtualizaControles();
}

// Derives the enabled states from seven boxes, then clears some marks that ended up disabled. The
// enabling must come first, because the clearing tests isEnabled. Clearing a box can run its
// handler and re-enter this method; this ends because a box that is already clear emits nothing.
void TfmConfigCentralCompartilhamento::AtualizaControles()
{
    const bool S = cbSincronizaMultiEmpresas->isChecked();
    const bool C = cbClientes->isChecked();
    const bool F = cbFornecedores->isChecked();
    const bool P = cbProdutos->isChecked();
    const bool B = cbBasePrincipal->isChecked();
    const bool R = chkRangeID->isChecked();
    const bool T = chkTaxaNFe->isChecked();

    // With sharing off these controls are disabled but the category boxes keep their marks, so
    // turning it on again brings the choices back. dadosGravacao writes 0 for them in the
    // meantime.
    for (QWidget *w : std::initializer_list<QWidget *>{
             cbClientes, cbFornecedores, cbProdutos, cbBasePrincipal, Label2, Label1, dbgItens, Label3,
             edCNPJ, Label4, edSerial, Label8, edNome, Button1, SpeedButton1})
        w->setEnabled(S);
    for (QWidget *w : std::initializer_list<QWidget *>{cbLimiteCredito, chkCampoVendedor,
                                                       chkAdicionaisClientes, chkCampoObsCliente})
        w->setEnabled(S && C);
    for (QWidget *w : std::initializer_list<QWidget *>{chkAdicionaisFornecedor, chkCampoObsFornecedor})
        w->setEnabled(S && F);
    for (QWidget *w :
         std::initializer_list<QWidget *>{cbProd_PrecoVenda, cbProd_PrecoCusto, chkTaxaNFe, chkTaxaNFCe,
                                          chkUnidadeMedida, chkAdicionaisProdutos, chkCampoObsProduto})
        w->setEnabled(S && P);
    // The ISS rate also needs chkTaxaNFe marked, besides sharing and products.
    chkAliquotaISS->setEnabled(S && P && T);
    // Needs both categories. With products marked and suppliers not, the box is disabled here and
    // loses its mark in the loop further down.
    cbParametrizacao->setEnabled(S && F && P);
    // Ranges can be edited when they are in use and this company is the main base. chkRangeID is
    // left out of the list, so it can still be marked, and so is Button2, which only shows the
    // keys in use.
    for (QWidget *w :
         std::initializer_list<QWidget *>{Label6, cbxEmpresa, Label7, cbxTable, Label9, SpinEditFrom, Label10,
                                          SpinEditTo, Button4, DBGrid1, gbFaixas, chkAll})
        w->setEnabled(R && B);

    for (QCheckBox *c : {cbLimiteCredito, cbParametrizacao, cbProd_PrecoVenda, chkAdicionaisClientes,
                         chkAdicionaisFornecedor})
        if (!c->isEnabled())
            c->setChecked(false);
    // The enabled state of chkAdicionaisProdutos stands for sharing and products both marked.
    // Outside loading, clearing a tax box also goes through taxaClicada, which unmarks the ISS
    // rate.
    if (!chkAdicionaisProdutos->isEnabled())
        for (QCheckBox *c : {chkAdicionaisProdutos, chkUnidadeMedida, chkTaxaNFe, chkTaxaNFCe})
            c->setChecked(false);
    // Without sharing only the "Dados" tab remains, and that is the one holding the box that turns
    // sharing on.
    pcPrincipal->setTabVisible(pcPrincipal->indexOf(tabReplicacao), S);
    pcPrincipal->setTabVisible(pcPrincipal->indexOf(tabFaixa), S);
    if (!C)
        cbLimiteCredito->setChecked(false);
    lblMensagem->setVisible(!B);
}

// Takes just the serial, the name and the CNPJ from each stored row; IncluiFilial works out LOCAL
// again and sets ID to 0.
void TfmConfigCentralCompartilhamento::CarregaFiliais()
{
    // A stored company that fails the checks is skipped (with the message); the others are listed.
    for (const FilialCentral &f : FiliaisGravadas(*m_conexao))
        IncluiFilial(f.serial, f.nome, f.cnpj);
}

// Every column is read into a local before the first box is set, so no handler runs between two
// reads. The marks follow an order: a controlling box comes before those that depend on it,
// because AtualizaControles, run by the handlers, clears dependent marks whose controlling box is
// off.
void TfmConfigCentralCompartilhamento::CarregaConfiguracao()
{
    shared::Ttb_multi_config c(nullptr, m_conexao);
    c.setCNPJ(shared::Ttb_multi_config::kChaveConfiguracao);
    c.abrir();
    // Just the value 1 marks a box; 0 or any other number leaves it unmarked.
    const auto marca = [](QCheckBox *caixa, int valor) { caixa->setChecked(valor == 1); };
    const int utiliza = c.UTILIZA_MULTI_EMPRESA();
    const int cliente = c.SINC_CLIENTE(), vendedor = c.Sinc_CampoVendedorCliente(),
              adicCliente = c.Sinc_CampoAdicionalCliente(), obsCliente = c.Sinc_CampoObsCliente(),
              produtos = c.SINC_PRODUTOS(), unidade = c.SINC_UNIDADE_MEDIDA(),
              adicProduto = c.Sinc_CampoAdicionalProduto(), obsProduto = c.Sinc_CampoObsProduto(),
              venda = c.SINC_PROD_VLR_VENDA(), custo = c.SINC_PROD_PRC_CUSTO(), taxaNFe = c.Sinc_TaxaNFe(),
              taxaNFCe = c.Sinc_TaxaNFCe(), iss = c.Sinc_Aliquota_ISS(), fornec = c.SINC_FORNEC(),
              adicFornec = c.Sinc_CampoAdicionalFornecedor(), obsFornec = c.Sinc_CampoObsFornecedor(),
              limite = c.SINC_LIMITE(), parametrizacao = c.SINC_ESTOQUE_FORNECEDOR(), faixa = c.UseRangeID(),
              base = c.BASE_PRINCIPAL();
    marca(cbSincronizaMultiEmpresas, utiliza);
    marca(cbClientes, cliente);
    marca(chkCampoVendedor, vendedor);
    marca(chkAdicionaisClientes, adicCliente);
    marca(chkCampoObsCliente, obsCliente);
    marca(cbProdutos, produtos);
    marca(chkUnidadeMedida, unidade);
    marca(chkAdicionaisProdutos, adicProduto);
    marca(chkCampoObsProduto, obsProduto);
    // Has to follow cbProdutos, whose handler copies its own state into this box. With products
    // stored as 1 and the sale price as 0, the reverse order could leave the price marked.
    marca(cbProd_PrecoVenda, venda);
    marca(cbProd_PrecoCusto, custo);
    cbProd_ICMS->setChecked(false);
    marca(chkTaxaNFe, taxaNFe);
    marca(chkTaxaNFCe, taxaNFCe);
    marca(chkAliquotaISS, iss);
    marca(cbFornecedores, fornec);
    marca(chkAdicionaisFornecedor, adicFornec);
    marca(chkCampoObsFornecedor, obsFornec);
    marca(cbLimiteCredito, limite);
    // A stored 1 means sharing is already in use and the terms are not shown again; any other
    // value makes marking the box show them and makes the save add the acceptance audit row.
    DeveApresentarMsgUtilizacao = utiliza != 1;
    // Comes after suppliers and products have been set, because the box keeps its mark only while
    // both are on.
    marca(cbParametrizacao, parametrizacao);
    marca(chkRangeID, faixa);
    // If this marks the box, its handler runs IncluiEmpresaPrincipal, which expects the stored
    // companies to be listed already.
    marca(cbBasePrincipal, base);
}

// Single entry point to the company list, used for the stored rows, the own company and what the
// operator types. A false return means the list is unchanged. ApresentarMsgErro silences the
// duplicate message alone; missing fields are reported in every case.
bool TfmConfigCentralCompartilhamento::IncluiFilial(const QString &serial, const QString &nome, qint64 cnpj)
{
    if (nome.trimmed().isEmpty() || serial.trimmed().isEmpty() || cnpj == 0) {
        MostraMensagem(QStringLiteral("Verifique os campos obrigatório"), MessageKind::Information);
        return false;
    }
    if (cdsFiliais.locate(QStringLiteral("CNPJ"), QVariant::fromValue(cnpj))) {
        if (ApresentarMsgErro)
            MostraMensagem(QStringLiteral("CNPJ já cadastrado"), MessageKind::Error);
        return false;
    }
    cdsFiliais.append();
    cdsFiliais.fieldByName(QStringLiteral("CNPJ")).setValue(QVariant::fromValue(cnpj));
    cdsFiliais.fieldByName(QStringLiteral("SERIAL")).setValue(serial.trimmed());
    // Marks the company whose CNPJ equals this database's own. CnpjEmitenteNumero gives 0 when
    // there is none, and since a CNPJ of 0 was refused above, that 0 cannot match by accident.
    cdsFiliais.fieldByName(QStringLiteral("LOCAL")).setValue(cnpj == CnpjEmitenteNumero(*m_conexao) ? 1 : 0);
    cdsFiliais.fieldByName(QStringLiteral("NOME")).setValue(nome.trimmed());
    cdsFiliais.fieldByName(QStringLiteral("ID")).setValue(0);
    cdsFiliais.fieldByName(QStringLiteral("CNPJMASK")).setValue(cnpjMascara(cnpj));
    cdsFiliais.post();
    return true;
}

// Turns the duplicate message off first, because the own company is often in the list already, for
// instance when the stored configuration marks the main base. If the database has no CNPJ of its
// own, the 0 makes IncluiFilial refuse the entry with its message.
void TfmConfigCentralCompartilhamento::IncluiEmpresaPrincipal()
{
    const qint64 cnpj = CnpjEmitenteNumero(*m_conexao);
    const QString serial = shared::SerialInstalacao(*m_conexao);
    ApresentarMsgErro = false;
    IncluiFilial(serial, QStringLiteral("Empresa Principal"), cnpj);
}

// The fields are cleared only after a successful insertion, so a refused entry stays on screen to
// be corrected.
void TfmConfigCentralCompartilhamento::InserirClick()
{
    // With an input mask, text() keeps the separators even when nothing was typed. Extracting the
    // digits turns "11.222.333/0001-44" into 11222333000144 and an empty field into 0, which
    // IncluiFilial refuses.
    const QString digitos = shared::SomenteNumeros(edCNPJ->text());
    const qint64 cnpj = digitos.isEmpty() ? 0 : digitos.toLongLong();
    if (IncluiFilial(edSerial->text().trimmed(), edNome->text().trimmed(), cnpj)) {
        edCNPJ->clear();
        edSerial->clear();
        edNome->clear();
    }
}

// Removes the current row from memory; TB_FILIAIS loses it when "Confirmar" rewrites the table
// from the list.
void TfmConfigCentralCompartilhamento::ExcluiFilialAtual()
{
    if (!cdsFiliais.isEmpty())
        cdsFiliais.deleteRecord();
}

// Collects what is on screen into one structure without writing anything, so the transaction works
// on a complete set of values.
GravacaoCentral TfmConfigCentralCompartilhamento::dadosGravacao() const
{
    GravacaoCentral g;
    const bool S = cbSincronizaMultiEmpresas->isChecked();
    g.utiliza = S;
    const std::pair<const char *, QCheckBox *> colunas[] = {
        {"UTILIZA_MULTI_EMPRESA", cbSincronizaMultiEmpresas},
        {"SINC_CLIENTE", cbClientes},
        {"SINC_CAMPO_VENDEDOR_CLIENTE", chkCampoVendedor},
        {"SINC_ADICIONAL_CLIENTE", chkAdicionaisClientes},
        {"SINC_CAMPO_OBS_CLIENTE", chkCampoObsCliente},
        {"SINC_PRODUTOS", cbProdutos},
        {"SINC_UNIDADE_MEDIDA", chkUnidadeMedida},
        {"SINC_ADICIONAL_PRODUTO", chkAdicionaisProdutos},
        {"SINC_CAMPO_OBS_PRODUTO", chkCampoObsProduto},
        {"SINC_PROD_VLR_VENDA", cbProd_PrecoVenda},
        {"SINC_PROD_PRC_CUSTO", cbProd_PrecoCusto},
        {"SINC_TAXANFE", chkTaxaNFe},
        {"SINC_TAXANFCE", chkTaxaNFCe},
        {"SINC_ALIQUOTA_ISS", chkAliquotaISS},
        {"SINC_FORNEC", cbFornecedores},
        {"SINC_ADICIONAL_FORNECEDOR", chkAdicionaisFornecedor},
        {"SINC_CAMPO_OBS_FORNECEDOR", chkCampoObsFornecedor},
        {"SINC_LIMITE", cbLimiteCredito},
        {"SINC_ESTOQUE_FORNECEDOR", cbParametrizacao},
        {"USE_RANGE_ID", chkRangeID},
        {"BASE_PRINCIPAL", cbBasePrincipal},
    };
    // Sharing off forces every column to 0 whatever the boxes show: with cbClientes marked and
    // cbSincronizaMultiEmpresas not, SINC_CLIENTE becomes 0.
    for (const auto &[coluna, c] : colunas)
        g.colunas.insert(QLatin1String(coluna), S && c->isChecked() ? 1 : 0);
    // The products' ICMS taxation is never shared, whatever its (hidden) box holds.
    g.colunas.insert(QStringLiteral("SINC_PROD_ICMS"), 0);

    // Walking the set moves its cursor, which a const method can't do directly; the cast allows
    // it, and no field value is changed.
    platform::dataset::ClientDataSet &lista = const_cast<platform::dataset::ClientDataSet &>(cdsFiliais);
    for (lista.first(); !lista.eof(); lista.next())
        g.filiais.append({lista.fieldByName(QStringLiteral("CNPJ")).value().toLongLong(),
                          lista.fieldByName(QStringLiteral("SERIAL")).asString(),
                          lista.fieldByName(QStringLiteral("LOCAL")).value().toInt(),
                          lista.fieldByName(QStringLiteral("NOME")).asString(),
                          lista.fieldByName(QStringLiteral("ID")).value().toInt()});

    const QString prefixo = QStringLiteral("Multiempresa - Marcada a opção de sincronização ");
    if (DeveApresentarMsgUtilizacao)
        g.auditorias << QStringLiteral("Multiempresa -  ACEITE de utilização do módulo de sincronização");
    const std::pair<QCheckBox *, const char *> marcadas[] = {
        {cbClientes, "de clientes"},
        {cbFornecedores, "de fornecedores"},
        {cbProdutos, "de produtos"},
        {cbLimiteCredito, "de limite de crédito"},
        {cbProd_PrecoVenda, "de preço de venda"},
        {chkCampoVendedor, "de vendedor"},
    };
    // Each mark gives one audit row, such as the prefix followed by "de clientes". The endings
    // contain accented letters, so they are decoded as UTF-8; the column names above are plain
    // ASCII, for which Latin-1 is enough.
    for (const auto &[c, texto] : marcadas)
        if (c->isChecked())
            g.auditorias << prefixo + QString::fromUtf8(texto);
    if (cbParametrizacao->isChecked())
        g.auditorias << prefixo + cbParametrizacao->text();
    g.idFuncionario = shared::CodigoFuncionarioLogado;
    return g;
}

// The checks and the backup come first and each may return, which leaves the window open with
// nothing written. Only after them are the values collected and saved.
void TfmConfigCentralCompartilhamento::btngravarClick()
{
    TFPadraoFormGeral::btngravarClick();
    const int faixas = cdsFaixas.active() ? cdsFaixas.recordCount() : 0;
    // Each company needs a range for each of the eight shared tables, positions 0 to 7: three
    // companies in cbxEmpresa require 24 rows in cdsFaixas. A set that is not open counts as 0
    // rows.
    if (chkRangeID->isChecked() && cbxEmpresa->count() * 8 != faixas) {
        MostraMensagem(QStringLiteral("Faixa de IDs não foi definida para todas filiais e/ou tabelas."),
                       MessageKind::Information);
        return;
    }
    ApresentarMsgErro = false;
    // The backup is required when the configuration is saved with sharing on; saving with it off
    // goes straight to the write.
    if (cbSincronizaMultiEmpresas->isChecked()) {
        if (!pergunta(QStringLiteral("Backup obrigatório!\rIniciar o procedimento de backup?"),
                      kCopiaSeguranca))
            return;
        if (!shared::IniciaBackup(false)) {
            MostraMensagem(QStringLiteral("A cópia de segurança não foi realizada. Nada foi gravado."),
                           MessageKind::Warning);
            return;
        }
    }
    // One transaction: a failure rolls everything back and reaches the global handler; the window stays
    // open with what was typed.
    GravaConfiguracaoCentral(*m_conexao, dadosGravacao());
    Modal = platform::ui::mrOk;
    done(platform::ui::mrOk);
}

} // namespace tavil::backoffice
