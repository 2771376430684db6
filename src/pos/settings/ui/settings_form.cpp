#include "pos/settings/ui/settings_form.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "fiscal/certificates/ui/form_confg_avancada_certificado.h"
#include "platform/db/db_error.h"
#include "pos/settings/ui/settings_contingency_page.h"
#include "pos/settings/ui/settings_drawer_page.h"
#include "pos/settings/ui/settings_nfce_page.h"
#include "pos/settings/ui/settings_payment_forms_page.h"
#include "pos/settings/ui/settings_printing_page.h"
#include "pos/settings/ui/settings_quotations_page.h"
#include "pos/settings/ui/settings_registers_page.h"
#include "pos/settings/ui/settings_sat_page.h"
#include "pos/settings/ui/settings_tef_page.h"
#include "pos/station/cfe_dados.h"
#include "pos/station/emitente.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/prices/price_table_picker.h"

namespace tavil::pos {

namespace {

constexpr int kLarguraColuna = 210;
constexpr int kTopo = 40;
// The chosen page's shape: blue (0xEA7500 in blue-green-red order).
const QColor kAzul(0x00, 0x75, 0xEA);
const QColor kCinza(0xC0, 0xC0, 0xC0);

const QString kNaoDisponivel = QStringLiteral("Ainda não disponível nesta versão");

struct DefPagina
{
    const char *nome;
    const char *rotulo;
    const char *botao;
};

// The left column from top to bottom; the seventh place holds one of the two labels.
const DefPagina kPaginas[] = {
    {paginas::Geral, "Geral", "lbGeral"},
    {paginas::ConfigNFCe, "Configurações da NFC-e", "lbConfigNFCe"},
    {paginas::Impressao, "Impressão", "lbImpressao"},
    {paginas::FormasPagamento, "Formas de Pagamento", "lbFormasPagamento"},
    {paginas::Caixas, "Caixas", "lbCaixas"},
    {paginas::Supervisor, "Supervisor/Gerente", "lbSupervisor"},
    {paginas::ContingNFCe, "Contingência da NFC-e", "lbContingNFCe"},
    {paginas::ConfigSAT, "Configurações do CFe SAT", "lbConfigSAT"},
    {paginas::Gaveta, "Gaveta", "lbGaveta"},
    {paginas::Desoneracao, "Desoneração", "lbDesoneracao"},
    {paginas::TEF, "TEF / POS", "lbTEF"},
    {paginas::Cotacao, "Cotações", "lbCotacao"},
};

// The panels' object names, from the page names ("PANELGERAL" -> "panelGeral" ...).
const QHash<QString, QString> &nomesPaineis()
{
    static const QHash<QString, QString> h{
        {paginas::Geral, QStringLiteral("panelGeral")},
        {paginas::ConfigNFCe, QStringLiteral("panelConfigNFCe")},
        {paginas::Impressao, QStringLiteral("panelImpressaoNFCe")},
        {paginas::FormasPagamento, QStringLiteral("panelFormasPagamento")},
        {paginas::Caixas, QStringLiteral("panelCaixas")},
        {paginas::Supervisor, QStringLiteral("PanelSupervisor")},
        {paginas::ContingNFCe, QStringLiteral("PanelContingNFCe")},
        {paginas::ConfigSAT, QStringLiteral("PanelConfigSAT")},
        {paginas::Gaveta, QStringLiteral("PanelGaveta")},
        {paginas::Desoneracao, QStringLiteral("PanelDesoneracao")},
        {paginas::TEF, QStringLiteral("PanelTEF")},
        {paginas::Cotacao, QStringLiteral("PanelCotacao")},
    };
    return h;
}

bool ehSPouCE()
{
    const QString uf = TEmitente::UF.trimmed().toUpper();
    return uf == QLatin1String("SP") || uf == QLatin1String("CE");
}

} // namespace

bool TFormConfiguracoes::paginaGravada(const TChaveConfiguracao &c) const
{
    const QString p = QString::fromLatin1(c.pagina);
    if (p == QLatin1String(paginas::Geral) || p == QLatin1String(paginas::Desoneracao) ||
        p == QLatin1String(paginas::Supervisor))
        return true;
    for (const TPaginaConfiguracao *pagina : m_proprias)
        if (pagina->Grava(c))
            return true;
    // The company file's keys are the SAT page's: while that page is not built they are written as held.
    return c.armazem == TArmazem::Empresa && !PaginaPropria(QString::fromLatin1(paginas::ConfigSAT));
}

TPaginaConfiguracao *TFormConfiguracoes::criaPaginaPropria(const QString &nome)
{
    const TContextoPagina contexto{m_conexao, m_arquivos, m_valores, m_campos};
    TPaginaConfiguracao *pagina = nullptr;
    if (nome == QLatin1String(paginas::ConfigNFCe))
        pagina = new TPaginaConfigNFCe(contexto);
    else if (nome == QLatin1String(paginas::ContingNFCe)) {
        auto *c = new TPaginaContingencia(contexto);
        c->verificaContingencia = [this](bool saiu) {
            if (verificaContingencia)
                verificaContingencia(saiu);
        };
        pagina = c;
    } else if (nome == QLatin1String(paginas::ConfigSAT)) {
        auto *s = new TPaginaSAT(contexto);
        s->alteraModoCFe = [this](const QString &tipoCFe, bool satLocal) {
            AlteraModoCFe(tipoCFe, satLocal);
        };
        pagina = s;
    } else if (nome == QLatin1String(paginas::Impressao))
        pagina = new TPaginaImpressao(contexto);
    else if (nome == QLatin1String(paginas::Gaveta))
        pagina = new TPaginaGaveta(contexto);
    else if (nome == QLatin1String(paginas::FormasPagamento))
        pagina = new TPaginaFormasPagamento(contexto);
    else if (nome == QLatin1String(paginas::Caixas))
        pagina = new TPaginaCaixas(contexto);
    else if (nome == QLatin1String(paginas::TEF))
        pagina = new TPaginaTEF(contexto);
    else if (nome == QLatin1String(paginas::Cotacao))
        pagina = new TPaginaCotacoes(contexto);
    if (pagina)
        m_proprias.append(pagina);
    return pagina;
}

TPaginaConfiguracao *TFormConfiguracoes::PaginaPropria(const QString &nome) const
{
    for (TPaginaConfiguracao *p : m_proprias)
        if (p->Nome().compare(nome, Qt::CaseInsensitive) == 0)
            return p;
    return nullptr;
}

TFormConfiguracoes::TFormConfiguracoes(platform::db::Connection &conexao, TCamposTelaVenda &campos,
                                       QWidget *parent)
    : shared::TFormPadraoCFe(parent), m_conexao(conexao), m_campos(campos)
{
    FormCreate();
}

TFormConfiguracoes::~TFormConfiguracoes() = default;

void TFormConfiguracoes::FormCreate()
{
    setObjectName(QStringLiteral("FormConfiguracoes"));
    setWindowTitle(QStringLiteral("Configurações"));
    setFixedSize(1200, 700);
    btnSair->setText(QStringLiteral("ESC - Cancelar"));
    btnOk->setText(QStringLiteral("F3 - Gravar"));
    btnSair->move(width() - 2 * 105 - 24, height() - 29 - 14);
    btnOk->move(width() - 105 - 16, height() - 29 - 14);
    connect(btnOk, &QPushButton::clicked, this, &TFormConfiguracoes::btnOkClick);
    connect(btnSair, &QPushButton::clicked, this, &TFormConfiguracoes::btnSairClick);

    idCot = 0;
    escolheArquivoEsquema = [this](const QString &pasta) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Imagem esquema"), pasta,
                                            QStringLiteral("Imagens (*.bmp *.png *.jpg)"));
    };
    bSatLocalEntrada = TCFeDados::bSatLocal;
    sTipoCFeEntrada = TCFeDados::sTipoCFe;
    sPanelAtivo = QString::fromLatin1(paginas::Geral);

    m_pilha = new QStackedWidget(this);
    m_pilha->setObjectName(QStringLiteral("pgcConfiguracoes"));
    m_vazio = new QWidget(m_pilha);
    m_pilha->addWidget(m_vazio);
    criaColuna();

    // The tax-relief record from its two parameters (integers; anything else: none chosen).
    m_arquivos = ArquivosConfiguracaoEstacao();
    m_valores = CarregaValoresConfiguracao(m_conexao, m_arquivos);
    ID_MOTIVO_DESO20 = m_valores.valor(QStringLiteral("NFCE_DESONERACAO_CST20")).trimmed().toInt();
    ID_MOTIVO_DESO4041 = m_valores.valor(QStringLiteral("NFCE_DESONERACAO_CST4041")).trimmed().toInt();
}

void TFormConfiguracoes::criaColuna()
{
    auto *coluna = new QWidget(this);
    coluna->setObjectName(QStringLiteral("pnlColuna"));
    coluna->setGeometry(8, kTopo, kLarguraColuna, height() - kTopo - 60);
    int y = 6;
    const bool sat = ehSPouCE();
    for (const DefPagina &d : kPaginas) {
        Pagina p;
        p.nome = QString::fromLatin1(d.nome);
        p.rotulo = QString::fromUtf8(d.rotulo);
        const bool setimoOculto = (p.nome == QLatin1String(paginas::ContingNFCe) && sat) ||
                                  (p.nome == QLatin1String(paginas::ConfigSAT) && !sat);
        p.forma = new QFrame(coluna);
        p.forma->setObjectName(QStringLiteral("sh") + QString::fromLatin1(d.botao).mid(2));
        p.forma->setGeometry(4, y + 9, 12, 12);
        p.botao = new QPushButton(p.rotulo, coluna);
        p.botao->setObjectName(QString::fromLatin1(d.botao));
        p.botao->setFlat(true);
        p.botao->setStyleSheet(QStringLiteral("text-align: left; padding-left: 4px;"));
        p.botao->setGeometry(22, y, kLarguraColuna - 26, 30);
        p.botao->setAutoDefault(false);
        const QString nome = p.nome;
        connect(p.botao, &QPushButton::clicked, this, [this, nome] { abrePagina(nome); });
        if (setimoOculto) {
            p.botao->hide();
            p.forma->hide();
        } else {
            y += 36;
        }
        p.painel = new QWidget;
        p.painel->setObjectName(nomesPaineis().value(p.nome));
        const bool geral = p.nome == QLatin1String(paginas::Geral);
        const bool deson = p.nome == QLatin1String(paginas::Desoneracao);
        const bool sup = p.nome == QLatin1String(paginas::Supervisor);
        QWidget *conteudo = geral   ? criaPaginaGeral()
                            : deson ? criaPaginaDesoneracao()
                            : sup   ? criaPaginaSupervisor()
                                    : criaPaginaPropria(p.nome);
        auto *layout = new QVBoxLayout(p.painel);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *titulo = new QLabel(p.rotulo, p.painel);
        titulo->setObjectName(QStringLiteral("lbTitulo") + QString::fromLatin1(d.botao).mid(2));
        QFont f = titulo->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 2);
        titulo->setFont(f);
        layout->addWidget(titulo);
        if (conteudo) {
            layout->addWidget(conteudo, 1);
            p.construida = true;
        } else {
            layout->addStretch(1);
            p.botao->setEnabled(false);
            p.botao->setToolTip(kNaoDisponivel);
        }
        m_pilha->addWidget(p.painel);
        m_paginas.append(p);
    }
    PanelAtivo(QString());
}

TFormConfiguracoes::Pagina *TFormConfiguracoes::pagina(const QString &nome)
{
    for (Pagina &p : m_paginas)
        if (p.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

void TFormConfiguracoes::PosicionaPainel()
{
    m_pilha->setGeometry(kLarguraColuna + 20, kTopo + 4, width() - kLarguraColuna - 32,
                         height() - kTopo - 64);
}

void TFormConfiguracoes::PanelAtivo(const QString &sNomePanel)
{
    Pagina *escolhida = pagina(sNomePanel.toUpper());
    for (Pagina &p : m_paginas) {
        QFont f = p.botao->font();
        f.setBold(&p == escolhida);
        p.botao->setFont(f);
        p.forma->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid %1;")
                                   .arg((&p == escolhida ? kAzul : kCinza).name()));
    }
    m_pilha->setCurrentWidget(escolhida ? escolhida->painel : m_vazio);
}

QString TFormConfiguracoes::PaginaVisivel() const
{
    for (const Pagina &p : m_paginas)
        if (m_pilha->currentWidget() == p.painel)
            return p.nome;
    return {};
}

void TFormConfiguracoes::abrePagina(const QString &nome)
{
    // The supervisor's password before the supervisor page (unless the employee is one), the registers'
    // page while "Ao Trocar Usuário/Caixa" is ticked, and the contingency page while "Ativar Contingência"
    // is ticked (unless the employee is a supervisor).
    const bool senha = (nome == QLatin1String(paginas::Supervisor) && !m_campos.bFuncionarioSupervisor) ||
                       (nome == QLatin1String(paginas::Caixas) && chkSenhaTrocarCaixa->isChecked()) ||
                       (nome == QLatin1String(paginas::ContingNFCe) && chkSenhaContingencia->isChecked() &&
                        !m_campos.bFuncionarioSupervisor);
    if (senha && !ConfirmaSenhaSupervisor())
        return;
    PanelAtivo(nome);
    if (nome == QLatin1String(paginas::TEF))
        if (auto *tef = dynamic_cast<TPaginaTEF *>(PaginaPropria(nome)))
            tef->Mostrada();
}

void TFormConfiguracoes::SomenteContingencia()
{
    for (Pagina &p : m_paginas) {
        const bool fica = p.nome == QLatin1String(paginas::ContingNFCe) ||
                          p.nome == QLatin1String(paginas::Gaveta) ||
                          p.nome == QLatin1String(paginas::Cotacao);
        if (!fica)
            p.botao->setEnabled(false);
    }
}

void TFormConfiguracoes::AlteraModoCFe(const QString &tipoCFe, bool satLocal)
{
    TCFeDados::sTipoCFe = tipoCFe;
    TCFeDados::bSatLocal = satLocal;
    m_valores.define(QStringLiteral("CAIXA/TIPOCFE"), tipoCFe);
    m_valores.liga(QStringLiteral("SAT/LOCAL"), satLocal);
}

void TFormConfiguracoes::showEvent(QShowEvent *evento)
{
    shared::TFormPadraoCFe::showEvent(evento);
    if (!m_carregado) {
        m_carregado = true;
        FormShow();
    }
}

void TFormConfiguracoes::FormShow()
{
    bool abrirSat = false;
    if (sPanelAtivo.compare(QLatin1String("ABRIRCONFIGSAT"), Qt::CaseInsensitive) == 0) {
        abrirSat = true;
        sPanelAtivo = QString::fromLatin1(paginas::Geral);
    }
    PosicionaPainel();
    // Loading order: NFC-e, printing, supervisor, general, SAT, drawer, TEF, quotations. The pages of the
    // NFC-e, printing, SAT, drawer, TEF and quotations keep their loaded values untouched.
    m_carregando = true;
    FOldWindwsCert = m_valores.valor(QStringLiteral("NUMCERTIFICADO"));
    sAmbienteNFCe = m_valores.valor(QStringLiteral("NFCE_AMBIENTE"));
    CarregaSupervisor();
    CarregaGeral();
    for (TPaginaConfiguracao *p : m_proprias)
        p->Carrega(m_valores);
    m_carregando = false;
    PanelAtivo(sPanelAtivo);
    if (abrirSat)
        PanelAtivo(QString::fromLatin1(paginas::ConfigSAT));
    carregaContas();
}

TValoresConfiguracao TFormConfiguracoes::ValoresDosControles()
{
    TValoresConfiguracao v = m_valores;
    GravaSupervisor(v);
    GravaGeral(v);
    for (TPaginaConfiguracao *p : m_proprias)
        p->Grava(v);
    return v;
}

void TFormConfiguracoes::focaControle(const QString &nome)
{
    if (nome.isEmpty())
        return;
    if (auto *w = findChild<QWidget *>(nome); w && w->isEnabled())
        w->setFocus();
}

void TFormConfiguracoes::mostraFalha(const TFalhaVerificacao &falha)
{
    if (falha.caixaAtencao)
        shared::CaixaMensagem(falha.mensagem, QStringLiteral("Atenção"),
                              platform::MbOk | platform::MbIconInformation);
    else
        shared::MostraMensagem(falha.mensagem, falha.tipo);
    if (falha.pedeSenhaSupervisor) {
        if (ConfirmaSenhaSupervisor())
            PanelAtivo(falha.pagina);
        return;
    }
    PanelAtivo(falha.pagina);
    focaControle(falha.controle);
}

void TFormConfiguracoes::btnOkClick()
{
    if (!limiteSangriaValido())
        return;
    // The company file takes the SAT keys (created when missing): the save writes it by its CNPJ name.
    TValoresConfiguracao v = ValoresDosControles();
    TValoresConfiguracao verificados = v;
    for (const TPaginaConfiguracao *p : m_proprias)
        p->ValoresVerificacao(verificados);
    if (const auto falha = VerificaGravacaoConfiguracoes(verificados, caixasSupervisor())) {
        mostraFalha(*falha);
        return;
    }
    for (TPaginaConfiguracao *p : m_proprias)
        if (!p->AntesDeGravar(v))
            return;
    const auto gravada = [this](const TChaveConfiguracao &c) { return paginaGravada(c); };
    TEtapasGravacao etapas;
    // The question for the other modules is asked before the save's transaction opens.
    const QString demaisModulos =
        v.ligado(ChaveTabelaPreco(false))
            ? shared::TPesqTabelaPrecos::PerguntaDemaisModulos(m_conexao, ChaveTabelaPreco(false))
            : QString();
    etapas.antesDoCommit = [this, demaisModulos](platform::db::Transaction &tr) {
        shared::TPesqTabelaPrecos::GravarDemaisModulos(m_conexao, tr, ChaveTabelaPreco(false), demaisModulos);
    };
    const bool composicao = v.ligado(QStringLiteral("NFCE_COMPOSICAO_AUTO"));
    etapas.aposGravar = [composicao] {
        if (composicao) // trec160_Composicao_Automatica_CFe, module 33
            shared::RegistraUsoRecurso(33, 160, 1);
    };
    try {
        GravaValoresConfiguracao(m_conexao, m_arquivos, v, gravada, etapas);
    } catch (const EGravacaoConfiguracao &e) {
        shared::MostraMensagem(e.mensagem(), platform::MessageKind::Error);
        return;
    }
    m_valores = v;
    AplicaCamposTelaVenda(v, m_campos, gravada);
    for (TPaginaConfiguracao *p : m_proprias)
        p->AposGravar();
    if (!v.valor(QStringLiteral("CAIXA/CAMINHO_ESQUEMA")).trimmed().isEmpty())
        AplicaEsquemaCinza();
    // A new token certificate with the advanced settings: their certificate part follows it (the NF-e's
    // and the CT-e's too when the certificate is shared).
    if (!fiscal::GravaCertificadoAlterado(m_conexao, QStringLiteral("NFCE"), FOldWindwsCert,
                                          v.valor(QStringLiteral("NUMCERTIFICADO")).trimmed(),
                                          v.ligado(QStringLiteral("NFCE-CONF_AVANCADA"))))
        shared::MostraMensagem(
            QStringLiteral("Não foi possível gravar as configurações avançadas do certificado."),
            platform::MessageKind::Error);
    accept();
}

void TFormConfiguracoes::btnSairClick()
{
    TCFeDados::bSatLocal = bSatLocalEntrada;
    TCFeDados::sTipoCFe = sTipoCFeEntrada;
    reject();
}

void TFormConfiguracoes::lbFecharClick()
{
    btnSairClick();
}

void TFormConfiguracoes::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Escape) {
        btnSairClick();
        evento->accept();
        return;
    }
    if (evento->key() == Qt::Key_F3) {
        btnOkClick();
        evento->accept();
        return;
    }
    // Enter moves to the next control (a memo keeps it for its line breaks), or presses the focused button.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        if (auto *botao = qobject_cast<QPushButton *>(focusWidget()))
            botao->click();
        else
            focusNextChild();
        evento->accept();
        return;
    }
    shared::TFormPadraoCFe::keyPressEvent(evento);
}

bool TFormConfiguracoes::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edtFecharCaixaHorario && evento->type() == QEvent::FocusOut)
        horarioFechamentoExit();
    return shared::TFormPadraoCFe::eventFilter(objeto, evento);
}

void TFormConfiguracoes::carregaCaixas(const QStringList &ids)
{
    for (const QString &id : ids)
        if (QCheckBox *c = m_caixas.value(id))
            c->setChecked(m_valores.ligado(id));
}

void TFormConfiguracoes::gravaCaixas(TValoresConfiguracao &v, const QStringList &ids) const
{
    for (const QString &id : ids)
        if (QCheckBox *c = m_caixas.value(id))
            v.liga(id, c->isChecked());
}

bool AbreConfiguracoes(platform::db::Connection &conexao, TCamposTelaVenda &campos, QWidget *parent,
                       const QString &pagina)
{
    TFormConfiguracoes form(conexao, campos, parent);
    form.sPanelAtivo = pagina;
    return form.exec() == QDialog::Accepted;
}

} // namespace tavil::pos
