/*
 * Builds the query form in code, runs a query on request and spreads the answer over boxes, icons
 * and seven grids. The constructor creates the controls, LimpaRetornos puts them in the empty
 * state, and FormCreate loads the employee's products and parameters, in that order, because the
 * later steps use widgets made before them. btnConsultarClick clears the old answer, gathers the
 * parameters, lets the network work run on a second thread and passes the result to
 * mostraRetornos, which fills each tab through preencheAba. m_insumos and m_marcas are parallel
 * lists, which CarregaAdicionais rebuilds together.
 */
#include "shared/spc/ui/consulta_spc_form.h"

#include <thread>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDynamicPropertyChangeEvent>
#include <QEventLoop>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/stored_secret.h"
#include "shared/routines/text/text_normalization.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/input_block.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::shared::spc {

namespace {

// An absent optional becomes an empty string, so a field the bureau left out shows as an empty
// box.
QString t(const Texto &texto)
{
    return texto.value_or(QString());
}

// The box belongs to `pai`, which deletes it, so callers keep only a plain pointer.
QLineEdit *caixa(const char *nome, QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus); // the Tab key skips the read-only boxes
    return e;
}

// Sets only the look the seven grids share. Columns, titles and rows come later from preencheAba,
// because they depend on the answer.
QTableWidget *grade(const char *nome, QWidget *pai)
{
    auto *g = new QTableWidget(pai);
    g->setObjectName(QLatin1String(nome));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// `negativo` means that records were found: preencheAba passes true from one record up, and
// LimpaRetornos passes false.
void defineIcone(QLabel *icone, bool negativo)
{
    const QStyle::StandardPixmap figura =
        negativo ? QStyle::SP_MessageBoxCritical : QStyle::SP_DialogApplyButton; // ImageNegativo / ImageOK
    icone->setPixmap(icone->style()->standardIcon(figura).pixmap(24, 24));
    // The state is also kept as a dynamic property, so it can be read without comparing pixmaps.
    icone->setProperty("negativo", negativo);
}

// Scope guard that closes the wait window on whichever way btnConsultarClick is left, early
// returns and exceptions included.
struct FechaAguardeAoSair
{
    ~FechaAguardeAoSair() { FechaAguarde(); }
};

} // namespace

// The connection is held by reference and must outlive the form. LeConfiguracaoSPC runs only when
// no configuration was passed in.
TformConsultaSPC::TformConsultaSPC(QWidget *AOwner, int AcodigoConsulta, int AcodigoUsuario,
                                   const QString &Acpf_cnpj, platform::db::Connection &AconnectionDatabase,
                                   std::optional<ConfiguracaoSPC> configuracao)
    : QDialog(AOwner), connectionDatabase(AconnectionDatabase), cpf_cnpj(Acpf_cnpj),
      codigoUsuario(AcodigoUsuario), codigoConsulta(AcodigoConsulta),
      m_configuracao(configuracao ? *configuracao : LeConfiguracaoSPC())
{
    setObjectName(QStringLiteral("formConsultaSPC"));
    setWindowTitle(QStringLiteral("Consulta SPC/CDL"));
    auto *v = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Consulta SPC/CDL"), this);
    titulo->setObjectName(QStringLiteral("labelTitulo"));
    QFont fonte = titulo->font();
    fonte.setBold(true);
    fonte.setPointSize(fonte.pointSize() + 4);
    titulo->setFont(fonte);
    v->addWidget(titulo);

    auto *consulta = new QGroupBox(QStringLiteral("Consulta"), this);
    auto *hc = new QHBoxLayout(consulta);
    hc->addWidget(new QLabel(QStringLiteral("Opção:"), consulta));
    lookUpCadConsultas = new QComboBox(consulta);
    lookUpCadConsultas->setObjectName(QStringLiteral("lookUpCadConsultas"));
    lookUpCadConsultas->setMinimumWidth(320);
    hc->addWidget(lookUpCadConsultas, 1);
    buttonAdicionais = new QPushButton(QStringLiteral("+"), consulta);
    buttonAdicionais->setObjectName(QStringLiteral("buttonAdicionais"));
    buttonAdicionais->setToolTip(QStringLiteral("Opções Adicionais da Consulta"));
    // Keeps QDialog from choosing this button as the one Enter presses.
    buttonAdicionais->setAutoDefault(false);
    buttonAdicionais->hide();
    hc->addWidget(buttonAdicionais);
    cbReconsulta = new QCheckBox(QStringLiteral("Atualizar consulta gravada na base"), consulta);
    cbReconsulta->setObjectName(QStringLiteral("cbReconsulta"));
    hc->addWidget(cbReconsulta);
    v->addWidget(consulta);

    panelAdicionais = new QWidget(this);
    panelAdicionais->setObjectName(QStringLiteral("panelAdicionais"));
    new QGridLayout(panelAdicionais);
    panelAdicionais->hide();
    v->addWidget(panelAdicionais);

    auto *dados = new QGroupBox(QStringLiteral("Dados cadastrais"), this);
    auto *g = new QGridLayout(dados);
    edtCPF_CNPJ = new QLineEdit(dados);
    edtCPF_CNPJ->setObjectName(QStringLiteral("edtCPF_CNPJ"));
    // 18 characters is the length of a punctuated CNPJ: 14 digits plus two dots, a slash and a
    // hyphen.
    edtCPF_CNPJ->setMaxLength(18);
    btnConsultar = new QPushButton(QStringLiteral("Consultar"), dados);
    btnConsultar->setObjectName(QStringLiteral("btnConsultar"));
    edtNome = caixa("edtNome", dados);
    QFont negrito = edtNome->font();
    negrito.setBold(true);
    edtNome->setFont(negrito);
    edtDtHrConsulta = caixa("edtDtHrConsulta", dados);
    edtRG = caixa("edtRG", dados);
    edtDtNascimento = caixa("edtDtNascimento", dados);
    edtSituacaoDoc = caixa("edtSituacaoDoc", dados);
    edtSexo = caixa("edtSexo", dados);
    edtNomeFantasia = caixa("edtNomeFantasia", dados);
    edtDtFundacao = caixa("edtDtFundacao", dados);
    edtPorte = caixa("edtPorte", dados);
    edtFoneFixo = caixa("edtFoneFixo", dados);
    edtFoneCelular = caixa("edtFoneCelular", dados);
    edtCidade = caixa("edtCidade", dados);
    edtUF = caixa("edtUF", dados);
    edtEndereco = caixa("edtEndereco", dados);
    edtCEP = caixa("edtCEP", dados);
    // Puts the label in `coluna` and the field from `coluna + 1` over `extensao` columns. "Nome:"
    // at row 1, column 0 with extent 3 takes column 0 for the label and 1 to 3 for the box, so
    // "RG:" can start at column 4. The texts go through fromUtf8 because they contain accented
    // letters.
    auto rotulo = [&](const char *texto, QWidget *campo, int linha, int coluna, int extensao = 1) {
        g->addWidget(new QLabel(QString::fromUtf8(texto), dados), linha, coluna);
        g->addWidget(campo, linha, coluna + 1, 1, extensao);
    };
    rotulo("CPF/CNPJ:", edtCPF_CNPJ, 0, 0);
    g->addWidget(btnConsultar, 0, 2);
    rotulo("Data Consulta:", edtDtHrConsulta, 0, 3);
    rotulo("Nome:", edtNome, 1, 0, 3);
    rotulo("RG:", edtRG, 1, 4);
    rotulo("Data Nascimento:", edtDtNascimento, 2, 0);
    rotulo("Situação do Documento:", edtSituacaoDoc, 2, 2);
    rotulo("Sexo:", edtSexo, 2, 4);
    rotulo("Nome Fantasia:", edtNomeFantasia, 3, 0, 3);
    rotulo("Data Fundação:", edtDtFundacao, 3, 4);
    rotulo("Porte:", edtPorte, 4, 0);
    rotulo("Fone Fixo:", edtFoneFixo, 4, 2);
    rotulo("Fone Celular:", edtFoneCelular, 4, 4);
    rotulo("Cidade:", edtCidade, 5, 0, 3);
    rotulo("UF:", edtUF, 5, 4);
    rotulo("Endereço:", edtEndereco, 6, 0, 3);
    rotulo("CEP:", edtCEP, 6, 4);
    labelAmbiente = new QLabel(QStringLiteral("Ambiente da consulta: "), dados);
    labelAmbiente->setObjectName(QStringLiteral("labelAmbiente"));
    labelAmbienteConsulta = new QLabel(dados);
    labelAmbienteConsulta->setObjectName(QStringLiteral("labelAmbienteConsulta"));
    labelAmbienteConsulta->setAlignment(Qt::AlignCenter);
    labelAmbienteConsulta->setAutoFillBackground(true);
    g->addWidget(labelAmbiente, 7, 0);
    g->addWidget(labelAmbienteConsulta, 7, 1, 1, 2);
    v->addWidget(dados);

    panelIcons = new QWidget(this);
    panelIcons->setObjectName(QStringLiteral("panelIcons"));
    auto *hi = new QHBoxLayout(panelIcons);
    // Returns the picture label still without a pixmap; the first LimpaRetornos gives it one.
    auto icone = [&](const char *texto, const char *nome) {
        hi->addWidget(new QLabel(QString::fromUtf8(texto), panelIcons));
        auto *l = new QLabel(panelIcons);
        l->setObjectName(QLatin1String(nome));
        hi->addWidget(l);
        hi->addSpacing(16);
        return l;
    };
    ImageProtestos = icone("Protestos", "ImageProtestos");
    ImageRegistrosCheque = icone("Registros Cheque", "ImageRegistrosCheque");
    ImageRegistrosSPC = icone("Registros SPC", "ImageRegistrosSPC");
    ImageCCFs = icone("CCFs", "ImageCCFs");
    hi->addStretch();
    v->addWidget(panelIcons);

    pcRetornosSPC = new QTabWidget(this);
    pcRetornosSPC->setObjectName(QStringLiteral("pcRetornosSPC"));
    // Makes a page and its grid in one go: the page is the return value and the grid is written
    // through `gradeAba`, so the two members are set by the same call.
    auto aba = [&](const char *nome, const char *nomeGrade, QTableWidget **gradeAba) {
        auto *w = new QWidget(pcRetornosSPC);
        w->setObjectName(QLatin1String(nome));
        auto *l = new QVBoxLayout(w);
        *gradeAba = grade(nomeGrade, w);
        l->addWidget(*gradeAba);
        return w;
    };
    tsProtestos = aba("tsProtestos", "DBGridProtestos", &DBGridProtestos);
    tsRegistrosCheque = aba("tsRegistrosCheque", "DBGridRegistrosCheque", &DBGridRegistrosCheque);
    tsRegistrosSPC = aba("tsRegistrosSPC", "DBGridRegistrosSPC", &DBGridRegistrosSPC);
    tsCCFs = aba("tsCCFs", "DBGridCCFs", &DBGridCCFs);
    tsAcoes = aba("tsAcoes", "DBGridAcoes", &DBGridAcoes);
    tsParticipacao = aba("tsParticipacao", "DBGridParticipacao", &DBGridParticipacao);
    tsScore = aba("tsScore", "DBGridScore", &DBGridScore);
    LabelMsgScore = new QLabel(tsScore);
    LabelMsgScore->setObjectName(QStringLiteral("LabelMsgScore"));
    LabelMsgScore->setAlignment(Qt::AlignCenter);
    LabelMsgScore->setWordWrap(true);
    // The cast relies on `aba` having given the page a QVBoxLayout. Position 0 puts the message
    // above the score grid.
    static_cast<QVBoxLayout *>(tsScore->layout())->insertWidget(0, LabelMsgScore);
    // This list fixes the order of the tabs on screen. Their titles are set afterwards through
    // indexOf, so the order can change here without touching the code that writes the counts.
    for (QWidget *w :
         {tsProtestos, tsRegistrosCheque, tsRegistrosSPC, tsCCFs, tsAcoes, tsParticipacao, tsScore})
        pcRetornosSPC->addTab(w, QString());
    v->addWidget(pcRetornosSPC, 1);

    auto *rodape = new QHBoxLayout;
    panelHomolog = new QLabel(QStringLiteral("HOMOLOGAÇÂO"), this);
    panelHomolog->setObjectName(QStringLiteral("panelHomolog"));
    panelHomolog->setAlignment(Qt::AlignCenter);
    panelHomolog->setAutoFillBackground(true);
    panelHomolog->setStyleSheet(QStringLiteral("background-color: red; color: white; font-weight: bold;"));
    panelHomolog->hide();
    rodape->addWidget(panelHomolog, 1);
    BitBtnCancelar = new QPushButton(QStringLiteral("&Sair"), this);
    BitBtnCancelar->setObjectName(QStringLiteral("BitBtnCancelar"));
    BitBtnCancelar->setAutoDefault(false);
    rodape->addWidget(BitBtnCancelar);
    v->addLayout(rodape);
    resize(960, 700);

    connect(BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnConsultar, &QPushButton::clicked, this, &TformConsultaSPC::btnConsultarClick);
    connect(buttonAdicionais, &QPushButton::clicked, this, &TformConsultaSPC::buttonAdicionaisClick);
    connect(edtCPF_CNPJ, &QLineEdit::editingFinished, this, &TformConsultaSPC::edtCPF_CNPJExit);
    // Connected before the list is filled, which is why FormCreate blocks the combo box's signals
    // while it adds the products.
    connect(lookUpCadConsultas, &QComboBox::currentIndexChanged, this, &TformConsultaSPC::CarregaAdicionais);

    // Needs every control above to exist, as it walks over all of them. It also gives the tabs
    // their first titles, since they were added with empty ones.
    LimpaRetornos();
    FormCreate();
}

TformConsultaSPC::~TformConsultaSPC() = default;

void TformConsultaSPC::FormCreate()
{
    edtCPF_CNPJ->setText(cpf_cnpj);
    m_produtos = ProdutosDoFuncionario(connectionDatabase, codigoUsuario);
    {
        // Adding the first item to an empty combo box already changes its current index. Without
        // the blocker that would run CarregaAdicionais in the middle of the fill, and the call
        // below would then repeat the database read.
        const QSignalBlocker bloqueio(lookUpCadConsultas);
        for (const ProdutoSPC &p : m_produtos)
            lookUpCadConsultas->addItem(p.descricao, p.id);
        // An employee with no products gets index -1, which btnConsultarClick refuses with a
        // message.
        lookUpCadConsultas->setCurrentIndex(m_produtos.empty() ? -1 : 0);
    }
    if (!m_produtos.empty())
        CarregaAdicionais();
    CarregaParametros();
}

void TformConsultaSPC::CarregaParametros()
{
    // The namespace prefix is needed: inside the class the bare name finds this method, which
    // takes no arguments and hides the free function.
    m_parametros = spc::CarregaParametros(connectionDatabase, codigoUsuario);
    // Hiding the box also changes the query, not just the look, because btnConsultarClick ignores
    // the tick of a box that is not visible.
    cbReconsulta->setVisible(m_parametros.permiteReconsulta);
    panelHomolog->setVisible(m_parametros.ambiente == TAmbiente::homolog);
}

// Rebuilds the check boxes for the selected product. Ticks made for the previous product are lost,
// because the boxes themselves are deleted.
void TformConsultaSPC::CarregaAdicionais()
{
    panelAdicionais->hide();
    // Deleting a widget also takes it out of its parent and its layout, so the grid is free for
    // the new boxes. The list must be cleared right after, as its pointers are then dangling.
    for (QCheckBox *c : m_marcas)
        delete c;
    m_marcas.clear();
    // With nothing selected the product id is 0.
    const int produto =
        lookUpCadConsultas->currentIndex() >= 0 ? lookUpCadConsultas->currentData().toInt() : 0;
    m_insumos = InsumosDoProduto(connectionDatabase, produto);
    auto *grade = static_cast<QGridLayout *>(panelAdicionais->layout());
    for (size_t i = 0; i < m_insumos.size(); ++i) {
        auto *c = new QCheckBox(m_insumos[i].descricao, panelAdicionais);
        c->setObjectName(QStringLiteral("cbAdicional%1").arg(m_insumos[i].id));
        // Two boxes to a row: index 0 goes to row 0, column 0; index 1 to row 0, column 1; index 2
        // to row 1, column 0.
        grade->addWidget(c, int(i / 2), int(i % 2));
        // Pushed in the order of m_insumos, so m_marcas[i] is the box of m_insumos[i].
        // btnConsultarClick depends on this pairing.
        m_marcas.push_back(c);
    }
    // The panel was hidden above, so the button goes back to the sign that offers to open it.
    buttonAdicionais->setText(QStringLiteral("+"));
    buttonAdicionais->setVisible(!m_insumos.empty());
}

void TformConsultaSPC::buttonAdicionaisClick()
{
    panelAdicionais->setVisible(!panelAdicionais->isVisible());
    buttonAdicionais->setText(panelAdicionais->isVisible() ? QStringLiteral("-") : QStringLiteral("+"));
}

// Runs when the user presses Enter in the box or leaves it, and rewrites the text in its display
// format. setText does not emit editingFinished, so this does not call itself again.
void TformConsultaSPC::edtCPF_CNPJExit()
{
    edtCPF_CNPJ->setText(FormataCnpjCpf(RemoveSimbolos(SomenteNumeros(edtCPF_CNPJ->text()).trimmed())));
}

void TformConsultaSPC::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window gets a show event each time it is shown again, for instance after being hidden. The
    // flag keeps the automatic query to the first one.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TformConsultaSPC::FormShow()
{
    if (codigoConsulta > 0)
        QTimer::singleShot(0, this, &TformConsultaSPC::btnConsultarClick);
}

void TformConsultaSPC::keyPressEvent(QKeyEvent *event)
{
    // Returning before the base class matters: QDialog answers Enter by pressing its default
    // button, which could start a query while the user is only moving between fields.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild(); // Enter moves on, as Tab does
        return;
    }
    QDialog::keyPressEvent(event);
}

// Lets the opener hand over the document number through setProperty, without knowing this class.
// The text goes into the box as given; it is formatted only when editing of the box finishes.
bool TformConsultaSPC::event(QEvent *event)
{
    if (event->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() == "cpf_cnpj") {
        cpf_cnpj = property("cpf_cnpj").toString();
        edtCPF_CNPJ->setText(cpf_cnpj);
    }
    return QDialog::event(event);
}

void TformConsultaSPC::LimpaRetornos()
{
    // edtCPF_CNPJ is left out on purpose of this list: btnConsultarClick calls this method first
    // and only then reads the number typed there.
    for (QLineEdit *e :
         {edtNome, edtDtHrConsulta, edtRG, edtDtNascimento, edtSituacaoDoc, edtSexo, edtNomeFantasia,
          edtDtFundacao, edtPorte, edtFoneFixo, edtFoneCelular, edtCidade, edtUF, edtEndereco, edtCEP})
        e->clear();
    labelAmbiente->hide();
    labelAmbienteConsulta->hide();
    LabelMsgScore->clear();
    const std::pair<QWidget *, const char *> abas[] = {{tsRegistrosSPC, "Registros SPC (0)"},
                                                       {tsProtestos, "Protestos (0)"},
                                                       {tsRegistrosCheque, "Registros Cheque (0)"},
                                                       {tsCCFs, "CCFs (0)"},
                                                       {tsAcoes, "Ações (0)"},
                                                       {tsParticipacao, "Participações (0)"},
                                                       {tsScore, "Score (0)"}};
    // Each page is looked up by pointer, so the order of this table need not match the order of
    // the tabs.
    for (const auto &[aba, titulo] : abas)
        pcRetornosSPC->setTabText(pcRetornosSPC->indexOf(aba), QString::fromUtf8(titulo));
    for (QTableWidget *g : {DBGridProtestos, DBGridRegistrosCheque, DBGridRegistrosSPC, DBGridCCFs,
                            DBGridAcoes, DBGridParticipacao, DBGridScore}) {
        // clear() removes items and headers but keeps the grid's dimensions, so rows and columns
        // are set to zero separately. preencheAba leaves the grid alone when a table is empty and
        // counts on finding it in this state.
        g->clear();
        g->setRowCount(0);
        g->setColumnCount(0);
    }
    panelIcons->hide();
    for (QLabel *i : {ImageProtestos, ImageRegistrosCheque, ImageRegistrosSPC, ImageCCFs})
        defineIcone(i, false);
    // Paints at once instead of waiting for the event loop, so the old answer is gone from the
    // screen before the query work begins.
    repaint();
}

// Checks the input in steps, each failure giving its message and returning before the wait window
// opens. Since the form is cleared first, a refused or failed query leaves no earlier person's
// data on screen.
void TformConsultaSPC::btnConsultarClick()
{
    LimpaRetornos();
    if (lookUpCadConsultas->currentIndex() < 0) {
        ExibeMensagem(QStringLiteral("Nenhuma opção de consulta selecionada!"), MessageKind::Information);
        lookUpCadConsultas->setFocus();
        return;
    }
    ParametrosConsultaSPC p;
    p.tipoConsulta = QString::number(lookUpCadConsultas->currentData().toInt());
    p.cpfCnpj = SomenteNumeros(edtCPF_CNPJ->text());
    p.usuario = m_parametros.usuario;
    p.conexao = &connectionDatabase;
    p.diasCarenciaConsulta = m_parametros.diasCarenciaConsulta;
    p.ambiente = m_parametros.ambiente;
    p.codigoConsulta = codigoConsulta;
    // A stored answer is accepted only with a positive number of grace days and no visible, ticked
    // box. With 30 days and the box unticked this is true; ticking it gives false; with 0 days it
    // is false whatever the box says.
    p.consultaNaBase =
        !(cbReconsulta->isVisible() && cbReconsulta->isChecked()) && p.diasCarenciaConsulta > 0;
    if (p.usuario.isEmpty() || m_parametros.senhaEmbaralhada.isEmpty()) {
        ExibeMensagem(
            QStringLiteral("Usuário e/ou senha não configurados. Efetue a configuração para realizar a "
                           "consulta!"),
            MessageKind::Information);
        return;
    }
    if (p.cpfCnpj.isEmpty()) {
        ExibeMensagem(QStringLiteral("CNPJ/CPF não informado!"), MessageKind::Information);
        edtCPF_CNPJ->setFocus();
        return;
    }
    if (!ValidaCnpjCpf(p.cpfCnpj)) {
        ExibeMensagem(QStringLiteral("CNPJ/CPF Inválido!"), MessageKind::Information);
        edtCPF_CNPJ->setFocus();
        return;
    }
    // The size test needs bare digits: a CNPJ has 14 and a CPF 11, but a CPF with its two dots and
    // hyphen is also 14 characters long and would pass for a company.
    p.tipoConsumidor = p.cpfCnpj.size() == 14 ? TConsumidor::J : TConsumidor::F;
    // One index serves both lists. Two inputs may yield the same key, and the search keeps it from
    // being sent twice.
    for (size_t i = 0; i < m_marcas.size(); ++i) {
        const QString chave = ChaveAdicional(m_insumos[i]);
        if (m_marcas[i]->isChecked() &&
            std::find(p.listaAdicionais.begin(), p.listaAdicionais.end(), chave) == p.listaAdicionais.end())
            p.listaAdicionais.push_back(chave);
    }
    // The password is decoded only here, for the request, and lives as long as the parameters.
    p.senha = LeSenhaParametro(m_parametros.senhaEmbaralhada);

    uFuncoesKv::MostraAguarde(0, QStringLiteral("Aguarde"), false, false);
    // Declared before the guard and the client, so it is destroyed after them: the wait window
    // closes last.
    FechaAguardeAoSair fecha;
    // Held until the method returns, because the nested event loop below goes on delivering user
    // events while the request runs, and a second click on the button must not start another
    // query.
    TBloqueioEntrada bloqueio(*this);
    TConsultaSPCBrasil cliente(m_configuracao);
    // Runs `trabalho` on its own thread while a nested event loop keeps the interface painting.
    // `trabalho` must not touch widgets, and it must not let an exception out, since one that
    // leaves a std::thread body ends the program.
    cliente.setExecutorRede([](const std::function<void()> &trabalho) {
        QEventLoop espera;
        std::thread rede([&] {
            trabalho();
            // The quit is queued to the thread that owns `espera`. If the work ends before exec()
            // starts, the event waits in the queue and stops the loop as soon as it runs; a direct
            // call at that moment would be lost.
            QMetaObject::invokeMethod(&espera, &QEventLoop::quit, Qt::QueuedConnection);
        });
        espera.exec();
        // The join comes before `espera` and `trabalho` go out of scope, as the thread uses both
        // by reference.
        rede.join();
    });
    try {
        // A false result ends the query without a message here, and the form stays cleared.
        if (!cliente.ConsultarCliente(p))
            return;
    } catch (const ErroConsultaSPC &e) {
        // Closed by hand so that the wait window is not up together with the message; the guard
        // calls it once more on return.
        FechaAguarde();
        ExibeMensagem(e.mensagem(), MessageKind::Error);
        return;
    }
    TRetornosSPC &r = cliente.RetornosC4();
    // Filled in through the reference before the result is shown and stored.
    r.tipoConsulta = p.tipoConsulta;
    r.codigoUsuario = codigoUsuario;
    mostraRetornos(r);
    panelIcons->show();
    // An answer that came from the store is not written again. Storing comes after showing, so
    // when it fails the user still has the answer on screen along with the message.
    if (!r.consultouNaBase && !TConsultaSPCBrasil::GravaDadosConsulta(cliente)) {
        FechaAguarde();
        ExibeMensagem(
            QStringLiteral("Não foi possível realizar a gravação da consulta. Entre em contato com suporte "
                           "técnico!"),
            MessageKind::Information);
    }
}

// Writes the count into the tab title and, if there are records, fills the grid. `prefixo` ends
// with the open parenthesis: "CCFs (" with two rows gives "CCFs (2)". `icone` may be null for tabs
// without a picture.
void TformConsultaSPC::preencheAba(QWidget *aba, QTableWidget *g, const QString &prefixo,
                                   const TabelaSPC &tabela, QLabel *icone)
{
    const int quantidade = int(tabela.linhas.size());
    pcRetornosSPC->setTabText(pcRetornosSPC->indexOf(aba),
                              prefixo + QString::number(quantidade) + QLatin1Char(')'));
    if (icone)
        defineIcone(icone, quantidade >= 1);
    if (quantidade == 0)
        return;
    // The column count must come first, because labels beyond the existing columns are ignored.
    g->setColumnCount(int(tabela.ordem.size()));
    g->setHorizontalHeaderLabels(tabela.titulos);
    g->setRowCount(quantidade);
    // `ordem` holds the key of each column and so decides the order from left to right; `titulos`
    // has to follow the same order. The grid owns the items and deletes them on clear().
    for (int linha = 0; linha < quantidade; ++linha)
        for (size_t c = 0; c < tabela.ordem.size(); ++c)
            g->setItem(linha, int(c), new QTableWidgetItem(tabela.linhas[size_t(linha)][tabela.ordem[c]]));
    g->resizeColumnsToContents();
}

void TformConsultaSPC::mostraRetornos(const TRetornosSPC &r)
{
    // Missing blocks are replaced by default-constructed ones, so the lines below can read every
    // field without testing the blocks again.
    const consumidor2 c = r.Consumidor.value_or(consumidor2{});
    const consumidorContato2 contato = c.consumidorContato.value_or(consumidorContato2{});
    const consumidorEndereco2 end = c.consumidorEndereco.value_or(consumidorEndereco2{});
    edtNome->setText(t(c.nome));
    edtDtHrConsulta->setText(r.dataConsulta.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    edtRG->setText(t(c.rg));
    edtDtNascimento->setText(TextoDataSPC(c.dataNascimento));
    edtSituacaoDoc->setText(t(c.situacaoDocumento));
    edtNomeFantasia->setText(t(c.nomeFantasia));
    edtDtFundacao->setText(TextoDataSPC(c.dataFundacao));
    edtPorte->setText(t(c.porte));
    edtSexo->setText(t(c.sexo));
    edtFoneFixo->setText(t(contato.dddFixo) + QLatin1Char(' ') + t(contato.numeroFixo));
    edtFoneCelular->setText(t(contato.dddCelular) + QLatin1Char(' ') + t(contato.numeroCelular));
    edtCidade->setText(t(end.cidade));
    edtUF->setText(t(end.uf));
    // An absent house number is written as 0: "Rua A", "Centro", no number and complement "casa"
    // give "Rua A Centro 0 casa".
    edtEndereco->setText(t(end.logradouro) + QLatin1Char(' ') + t(end.bairro) + QLatin1Char(' ') +
                         QString::number(end.numero.value_or(0)) + QLatin1Char(' ') + t(end.complemento));
    edtCEP->setText(t(end.cep));

    const bool comAmbiente = !r.ambiente.isEmpty();
    // These labels follow the environment recorded in the answer, while panelHomolog follows the
    // current parameters. The two can differ when a stored answer is shown.
    labelAmbiente->setVisible(comAmbiente);
    labelAmbienteConsulta->setVisible(comAmbiente);
    labelAmbienteConsulta->setText(r.ambiente);
    const bool treino = r.ambiente == QLatin1String("HOMOLOGACAO");
    labelAmbienteConsulta->setProperty("treinamento", treino);
    labelAmbienteConsulta->setStyleSheet(
        treino ? QStringLiteral("background-color: red; color: white;")
               : QStringLiteral("background-color: #87CEEB; color: palette(window-text);"));

    preencheAba(tsProtestos, DBGridProtestos, QStringLiteral("Protestos ("), TabelaProtestos(r),
                ImageProtestos);
    preencheAba(tsRegistrosCheque, DBGridRegistrosCheque, QStringLiteral("Registros Cheque ("),
                TabelaRegistrosCheque(r), ImageRegistrosCheque);
    preencheAba(tsRegistrosSPC, DBGridRegistrosSPC, QStringLiteral("Registros SPC ("), TabelaRegistrosSPC(r),
                ImageRegistrosSPC);
    preencheAba(tsCCFs, DBGridCCFs, QStringLiteral("CCFs ("), TabelaCCFs(r), ImageCCFs);
    preencheAba(tsAcoes, DBGridAcoes, QStringLiteral("Ações ("), TabelaAcoes(r), nullptr);
    preencheAba(tsParticipacao, DBGridParticipacao, QStringLiteral("Participações ("), TabelaParticipacoes(r),
                nullptr);
    QString mensagem;
    // TabelaScore also writes `mensagem`, so the label can be set only after this call.
    preencheAba(tsScore, DBGridScore, QStringLiteral("Score ("), TabelaScore(r, &mensagem), nullptr);
    LabelMsgScore->setText(mensagem);
}

// The lambda runs each time the form is opened, so the connection and the employee are those of
// that moment, not of registration. Without a main connection it returns null. An empty
// `funcionarioLogado` gives employee 0, and query code 0 keeps FormShow from starting a query by
// itself.
void InstalaConsultaSPC(std::function<int()> funcionarioLogado)
{
    RegistraFormulario(QStringLiteral("TformConsultaSPC"), [funcionarioLogado](QWidget *dono) -> QWidget * {
        if (!ConexaoPrincipal)
            return nullptr;
        return new TformConsultaSPC(dono, 0, funcionarioLogado ? funcionarioLogado() : 0, QString(),
                                    *ConexaoPrincipal);
    });
}

} // namespace tavil::shared::spc
