#include "backoffice/registrations/suppliers/ui/supplier_form.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "backoffice/registrations/customers/additional_address.h"
#include "backoffice/registrations/customers/customer_actions.h"
#include "backoffice/registrations/customers/ui/customer_dialogs.h"
#include "backoffice/registrations/customers/ui/customer_form.h"
#include "backoffice/registrations/registry_lookups/lookup_settings.h"
#include "backoffice/registrations/registry_lookups/registry_apply.h"
#include "backoffice/registrations/registry_lookups/ui/paid_data_query.h"
#include "backoffice/registrations/registry_lookups/ui/postal_code_dialog.h"
#include "backoffice/registrations/registry_lookups/ui/registry_lookup_dialog.h"
#include "backoffice/registrations/suppliers/supplier_codes.h"
#include "backoffice/registrations/suppliers/supplier_copies.h"
#include "backoffice/registrations/suppliers/supplier_save.h"
#include "backoffice/registrations/suppliers/ui/supplier_product_dialog.h"
#include "platform/dataset/client_dataset.h"
#include "platform/db/query.h"
#include "shared/routines/browse/ui/browse_controls.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/controls/input_filters.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/sql_checks.h"
#include "shared/routines/finance/ui/credito_fornecedor_form.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messaging/mail_client.h"
#include "shared/routines/registrations/address_by_postal_code.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"
#include "shared/routines/ui/form_helpers.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/input_controls.h"

namespace tavil::backoffice {

using platform::MessageKind;

namespace {

const QStringList kTiposEndereco = {
    "",          "Outros",   "Aeroporto", "Alameda",    "Área",     "Avenida",     "Caixa Postal",
    "Campo",     "Chácara",  "Colonia",   "Condomínio", "Conjunto", "Distrito",    "Esplanada",
    "Estação",   "Estrada",  "Favela",    "Fazenda",    "Feira",    "Jardim",      "Ladeira",
    "Lago",      "Lagoa",    "Largo",     "Loteamento", "Morro",    "Núcleo",      "Parque",
    "Passarela", "Pátio",    "Praça",     "Quadra",     "Recanto",  "Residencial", "Rodovia",
    "Rua",       "Servidão", "Setor",     "Sítio",      "Travessa", "Trecho",      "Trevo",
    "Vale",      "Vereda",   "Via",       "Viaduto",    "Viela",    "Vila"};
// The supplier report that "Histórico" opens in history mode.
constexpr const char *kRelatorioFornecedor = "TformRelFornecedorFichaFast";
// The supplier module's number in the employees' rights.
constexpr int kModuloFornecedores = 2;

const QStringList kUFs = {"",   "AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT",
                          "PA", "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "SC", "SE", "SP", "TO", "EX"};

template <typename W> W *nomeado(W *w, const char *nome)
{
    w->setObjectName(QLatin1String(nome));
    return w;
}

QLineEdit *edit(QWidget *pai, const char *nome, int tamanho = 0)
{
    auto *e = nomeado(new QLineEdit(pai), nome);
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

void preenche(QComboBox *combo, platform::db::Connection &conexao, const QString &sql)
{
    combo->addItem(QString(), 0);
    try {
        platform::db::Query q(conexao, sql);
        for (q.open(); !q.eof(); q.next())
            combo->addItem(q.field(1).asString(), q.field(0).asInteger());
    } catch (const std::exception &) {
        // A list whose table is missing keeps its blank row.
    }
}

void seleciona(QComboBox *combo, const QVariant &dado)
{
    const int i = combo->findData(dado);
    combo->setCurrentIndex(i < 0 ? 0 : i);
}

QTableWidget *grade(QWidget *pai, const char *nome, const QStringList &titulos)
{
    auto *g = nomeado(new QTableWidget(0, int(titulos.size()), pai), nome);
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

QString textoData(const QVariant &v)
{
    const QDate d = v.toDate();
    return v.isNull() || !d.isValid() ? QString() : d.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

TFormCadFornecedores::TFormCadFornecedores(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao), m_interacaoPadrao(NovaInteracaoCadastroJanela())
{
    setObjectName(QStringLiteral("FormCadFornecedores"));
    setWindowTitle(QStringLiteral("Cadastro de Fornecedores"));
    interacao = m_interacaoPadrao.get();
    auto *v = new QVBoxLayout(this);
    PageControl = nomeado(new QTabWidget(this), "PageControl");
    TabSheetCadastro = nomeado(new QWidget, "TabSheetCadastro");
    TabSheetEnderecos = nomeado(new QWidget, "TabSheetEnderecos");
    TabSheetVeiculos = nomeado(new QWidget, "TabSheetVeiculos");
    TabSheetParametrizacao = nomeado(new QWidget, "TabSheetParametrizacao");
    PageControl->addTab(TabSheetCadastro, QStringLiteral("Cadastro"));
    PageControl->addTab(TabSheetEnderecos, QStringLiteral("Endereços adicionais"));
    PageControl->addTab(TabSheetVeiculos, QStringLiteral("Veículos"));
    PageControl->addTab(TabSheetParametrizacao, QStringLiteral("Parametrização"));
    v->addWidget(PageControl);
    montaCadastro();
    montaEnderecos();
    montaVeiculos();
    montaParametrizacao();
    auto *botoes = new QHBoxLayout;
    BitBtnAnterior = nomeado(new QPushButton(QStringLiteral("Anterior"), this), "BitBtnAnterior");
    BitBtnAnterior->setToolTip(QStringLiteral("Gravar e voltar ao cadastro anterior"));
    BitBtnProximo = nomeado(new QPushButton(QStringLiteral("Próximo"), this), "BitBtnProximo");
    BitBtnProximo->setToolTip(QStringLiteral("Gravar e mover para o próximo cadastro"));
    BitBtnCliente = nomeado(new QPushButton(QStringLiteral("Cliente"), this), "BitBtnCliente");
    BitBtnCliente->setToolTip(QStringLiteral("Criar um registro no cadastro de clientes"));
    BitBtnHistorico = nomeado(new QPushButton(QStringLiteral("Histórico"), this), "BitBtnHistorico");
    BitBtnInserirCredito =
        nomeado(new QPushButton(QStringLiteral("Inserir Crédito"), this), "BitBtnInserirCredito");
    BitBtnOK = nomeado(new QPushButton(QStringLiteral("OK"), this), "BitBtnOK");
    BitBtnCancelar = nomeado(new QPushButton(QStringLiteral("Cancelar"), this), "BitBtnCancelar");
    for (QPushButton *b :
         {BitBtnAnterior, BitBtnProximo, BitBtnHistorico, BitBtnCliente, BitBtnInserirCredito})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(BitBtnOK);
    botoes->addWidget(BitBtnCancelar);
    v->addLayout(botoes);
    resize(664, 631);

    connect(BitBtnOK, &QPushButton::clicked, this, [this] { BitBtnOKClick(Origem::OK); });
    connect(BitBtnAnterior, &QPushButton::clicked, this, [this] { BitBtnOKClick(Origem::Anterior); });
    connect(BitBtnProximo, &QPushButton::clicked, this, [this] { BitBtnOKClick(Origem::Proximo); });
    connect(BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtnCliente, &QPushButton::clicked, this, &TFormCadFornecedores::BitBtnClienteClick);
    connect(BitBtnHistorico, &QPushButton::clicked, this, &TFormCadFornecedores::BitBtnHistoricoClick);
    connect(BitBtnInserirCredito, &QPushButton::clicked, this,
            &TFormCadFornecedores::BitBtnInserirCreditoClick);
    connect(SpeedButtonContatos, &QToolButton::clicked, this,
            &TFormCadFornecedores::SpeedButtonContatosClick);
    connect(SpeedButtonEmail, &QToolButton::clicked, this, &TFormCadFornecedores::SpeedButtonEmailClick);
    connect(SpeedButtonWhatsApp, &QToolButton::clicked, this,
            &TFormCadFornecedores::SpeedButtonWhatsAppClick);
    connect(SpeedButtonSite, &QToolButton::clicked, this, &TFormCadFornecedores::SpeedButtonSiteClick);
    // The supplier report is another subsystem's window: usable once it is installed.
    if (!shared::FormularioInstalado(QLatin1String(kRelatorioFornecedor)))
        BitBtnHistorico->setToolTip(shared::kTextoNaoDisponivel);
    connect(spdbtnCNPJ_CPF, &QToolButton::clicked, this, &TFormCadFornecedores::spdbtnCNPJ_CPFClick);
    connect(sbSelvon, &QToolButton::clicked, this, &TFormCadFornecedores::sbSelvonClick);
    connect(SpeedButtonCEP, &QToolButton::clicked, this, &TFormCadFornecedores::SpeedButtonCEPClick);
    connect(SpeedButtonCNPJ, &QToolButton::clicked, this, [this] {
        const QString digitos = shared::ApenasNumeros(KvDBEditCNPJ->text());
        if (digitos.isEmpty())
            return;
        QGuiApplication::clipboard()->setText(digitos);
        shared::AbreURL(PaginaConsultaFederal(LeServicosConsulta().urlReceita, digitos), true);
    });
    connect(ComboBoxUF, &QComboBox::activated, this, [this] {
        filtraCidades(dblCIDADE_SIS, ComboBoxUF->currentText(), 0);
        ComboBoxUFExit();
    });
    connect(KvDBEditCNPJ, &QLineEdit::editingFinished, this, &TFormCadFornecedores::KvDBEditCNPJExit);
    connect(KvDBEditCEP, &QLineEdit::editingFinished, this, &TFormCadFornecedores::KvDBEditCEPExit);
    connect(KvDBEditIE, &QLineEdit::editingFinished, this, &TFormCadFornecedores::KvDBEditIEExit);
    connect(KvDBEditEmail, &QLineEdit::editingFinished, this, &TFormCadFornecedores::KvDBEditEmailExit);
    connect(KvDBEditLimite, &QLineEdit::editingFinished, this, &TFormCadFornecedores::KvDBEditLimiteExit);
    connect(KvDBEditIdEstrangeiro, &QLineEdit::editingFinished, this,
            &TFormCadFornecedores::KvDBEditLimiteExit);
    for (QLineEdit *fone : {KvDBEditFoneComer, KvDBEditFoneFax, KvDBEditFoneCelular, KvDBEdit0800})
        connect(fone, &QLineEdit::editingFinished, this, [fone] {
            if (!fone->text().trimmed().isEmpty())
                fone->setText(shared::FormataTelefoneExibicao(fone->text()));
        });
    connect(KvDBEditCEPCobr, &QLineEdit::editingFinished, this, &TFormCadFornecedores::KvDBEditCEPCobrExit);
    // Names and address parts refuse the characters the documents cannot carry.
    for (QLineEdit *texto : {KvDBEditNome, KvDBEditNomeFantasia, KvDBEditLogradouro, KvDBEditNumero,
                             KvDBEditComplemento, KvDBEditBairro})
        shared::InstalaFiltroTecla(texto, [](const QLineEdit &, QChar &tecla) {
            static const QString recusados = QStringLiteral("\"&<>¢£§¨ª¬°²³¹º×|");
            if (recusados.contains(tecla))
                tecla = QChar();
        });
    // Area codes take digits; a digit typed on a full one (2 characters) moves on to the number.
    for (QLineEdit *ddd : {KvDBEditDDDComer, KvDBEditDDDFax, KvDBEditDDDCelular})
        shared::InstalaFiltroTecla(ddd, [this](const QLineEdit &edit, QChar &tecla) {
            if (tecla == shared::kTeclaBackspace)
                return;
            if (!tecla.isDigit()) {
                tecla = QChar();
                return;
            }
            if (edit.text().size() >= 2 && !edit.hasSelectedText()) {
                tecla = QChar();
                focusNextChild();
            }
        });
    connect(dblRamo, &QComboBox::currentIndexChanged, this, [this] {
        PageControl->setTabVisible(PageControl->indexOf(TabSheetVeiculos),
                                   dblRamo->currentData().toInt() == kRamoTransportadora);
    });
}

TFormCadFornecedores::~TFormCadFornecedores() = default;

void TFormCadFornecedores::montaCadastro()
{
    QWidget *p = TabSheetCadastro;
    auto *g = new QGridLayout(p);
    KvDBEditCodigo = edit(p, "KvDBEditCodigo");
    KvDBEditCodigo->setReadOnly(true);
    KvDBEditCNPJ = edit(p, "KvDBEditCNPJ", 18);
    const auto botao = [p](const char *nome, const QString &texto, const QString &dica) {
        auto *b = nomeado(new QToolButton(p), nome);
        b->setText(texto);
        b->setToolTip(dica);
        return b;
    };
    spdbtnCNPJ_CPF = botao("spdbtnCNPJ_CPF", QStringLiteral("R"),
                           QStringLiteral("Copiar dados no site da Receita Federal"));
    SpeedButtonCNPJ = botao(
        "SpeedButtonCNPJ", QStringLiteral("..."),
        QStringLiteral("Procurar CNPJ/CPF no site da receita federal  (utilize ctrl-v para colar no site)"));
    sbSelvon = botao("sbSelvon", QStringLiteral("$"), QString());
    SpeedButtonCEP = botao("SpeedButtonCEP", QStringLiteral("..."),
                           QStringLiteral("Copiar dados através do site dos Correios"));
    SpeedButtonContatos =
        botao("SpeedButtonContatos", QStringLiteral("..."), QStringLiteral("Outros contatos"));
    SpeedButtonEmail = botao("SpeedButtonEmail", QStringLiteral("@"), QStringLiteral("Enviar e-mail"));
    SpeedButtonWhatsApp =
        botao("SpeedButtonWhatsApp", QStringLiteral("W"), QStringLiteral("Enviar WhatsApp"));
    SpeedButtonSite = botao("SpeedButtonSite", QStringLiteral("www"), QStringLiteral("Abrir o site"));
    KvDBEditNome = edit(p, "KvDBEditNome", 60);
    KvDBEditNomeFantasia = edit(p, "KvDBEditNomeFantasia", 60);
    KvDBEditIE = edit(p, "KvDBEditIE", 20);
    KvDBEditInscMunicipal = edit(p, "KvDBEditInscMunicipal", 20);
    KvDBEditContato = edit(p, "KvDBEditContato", 40);
    KvDBEditCEP = edit(p, "KvDBEditCEP", 9);
    KvDBEditCEP->setInputMask(QStringLiteral("99999-999; "));
    cbTipoEndereco = nomeado(new QComboBox(p), "cbTipoEndereco");
    cbTipoEndereco->addItems(kTiposEndereco);
    KvDBEditLogradouro = edit(p, "KvDBEditLogradouro", 60);
    KvDBEditNumero = edit(p, "KvDBEditNumero", 10);
    KvDBEditComplemento = edit(p, "KvDBEditComplemento", 60);
    KvDBEditBairro = edit(p, "KvDBEditBairro", 40);
    ComboBoxUF = nomeado(new QComboBox(p), "ComboBoxUF");
    ComboBoxUF->addItems(kUFs);
    dblCIDADE_SIS = nomeado(new QComboBox(p), "dblCIDADE_SIS");
    dblPAIS = nomeado(new QComboBox(p), "dblPAIS");
    dblRamo = nomeado(new QComboBox(p), "dblRamo");
    KvDBEditDDDComer = edit(p, "KvDBEditDDDComer", 4);
    KvDBEditFoneComer = edit(p, "KvDBEditFoneComer", 12);
    KvDBEditDDDFax = edit(p, "KvDBEditDDDFax", 4);
    KvDBEditFoneFax = edit(p, "KvDBEditFoneFax", 12);
    KvDBEditDDDCelular = edit(p, "KvDBEditDDDCelular", 4);
    KvDBEditFoneCelular = edit(p, "KvDBEditFoneCelular", 12);
    KvDBEdit0800 = edit(p, "KvDBEdit0800", 12);
    KvDBEditEmail = edit(p, "KvDBEditEmail", 100);
    KvDBEditSite = edit(p, "KvDBEditSite", 100);
    KvDBEditLimite = edit(p, "KvDBEditLimite");
    KvDBEditPrimeiraCompra = edit(p, "KvDBEditPrimeiraCompra");
    KvDBEditPrimeiraCompra->setInputMask(QStringLiteral("99/99/9999; "));
    KvDBEditUltimaCompra = edit(p, "KvDBEditUltimaCompra");
    KvDBEditUltimaCompra->setReadOnly(true);
    KvDBEditIdEstrangeiro = edit(p, "KvDBEditIdEstrangeiro", 20);
    KvDBEditAdicional1 = edit(p, "KvDBEditAdicional1", 100);
    KvDBEditAdicional2 = edit(p, "KvDBEditAdicional2", 100);
    KvDBEditEmpCadastro = edit(p, "KvDBEditEmpCadastro");
    KvDBEditEmpCadastro->setReadOnly(true);
    cbAtivo = nomeado(new QCheckBox(QStringLiteral("Ativo"), p), "cbAtivo");
    MemoObservacao = nomeado(new QPlainTextEdit(p), "MemoObservacao");
    MemoObservacao->setMaximumHeight(70);
    const auto linha = [](std::initializer_list<QWidget *> ws) {
        auto *h = new QHBoxLayout;
        for (QWidget *w : ws)
            h->addWidget(w);
        return h;
    };
    int r = 0;
    const auto par = [&](const char *rotulo, QLayout *campo, int coluna = 0) {
        auto *rot = new QLabel(QString::fromUtf8(rotulo), p);
        g->addWidget(rot, r, coluna);
        g->addLayout(campo, r, coluna + 1);
        return rot;
    };
    par("Código:", linha({KvDBEditCodigo, cbAtivo}));
    par("CNPJ/CPF:", linha({KvDBEditCNPJ, spdbtnCNPJ_CPF, SpeedButtonCNPJ, sbSelvon}), 2);
    ++r;
    par("Razão Social:", linha({KvDBEditNome}));
    par("Nome Fantasia:", linha({KvDBEditNomeFantasia}), 2);
    ++r;
    par("IE:", linha({KvDBEditIE}));
    par("Insc. Municipal:", linha({KvDBEditInscMunicipal}), 2);
    ++r;
    par("CEP:", linha({KvDBEditCEP, SpeedButtonCEP}));
    par("Tipo:", linha({cbTipoEndereco}), 2);
    ++r;
    par("Logradouro:", linha({KvDBEditLogradouro}));
    par("Número:", linha({KvDBEditNumero}), 2);
    ++r;
    par("Complemento:", linha({KvDBEditComplemento}));
    par("Bairro:", linha({KvDBEditBairro}), 2);
    ++r;
    par("UF:", linha({ComboBoxUF}));
    par("Município:", linha({dblCIDADE_SIS}), 2);
    ++r;
    par("País:", linha({dblPAIS}));
    par("Ramo Atividade:", linha({dblRamo}), 2);
    ++r;
    par("Fone Comercial:", linha({KvDBEditDDDComer, KvDBEditFoneComer}));
    par("Fax:", linha({KvDBEditDDDFax, KvDBEditFoneFax}), 2);
    ++r;
    par("Celular:", linha({KvDBEditDDDCelular, KvDBEditFoneCelular, SpeedButtonWhatsApp}));
    par("0800:", linha({KvDBEdit0800}), 2);
    ++r;
    par("Contato:", linha({KvDBEditContato, SpeedButtonContatos}));
    par("E-mail:", linha({KvDBEditEmail, SpeedButtonEmail}), 2);
    ++r;
    par("Site:", linha({KvDBEditSite, SpeedButtonSite}));
    par("Limite de Crédito:", linha({KvDBEditLimite}), 2);
    ++r;
    par("Primeira Compra:", linha({KvDBEditPrimeiraCompra}));
    par("Última Compra:", linha({KvDBEditUltimaCompra}), 2);
    ++r;
    par("ID Estrangeiro:", linha({KvDBEditIdEstrangeiro}));
    QLabel *lblEmpCadastro = par("Empresa Cadastro:", linha({KvDBEditEmpCadastro}), 2);
    ++r;
    QLabel *lblAdicional1 = par("Adicional 1:", linha({KvDBEditAdicional1}));
    QLabel *lblAdicional2 = par("Adicional 2:", linha({KvDBEditAdicional2}), 2);
    // The registering company shows only when the group shares its registrations; the free fields take
    // their captions from AD_FORNECEDOR1/2 and hide without one.
    bool multi = false;
    try {
        multi = shared::UtilizaMultiEmpresa(m_conexao);
    } catch (const std::exception &) {
    }
    lblEmpCadastro->setVisible(multi);
    KvDBEditEmpCadastro->setVisible(multi);
    shared::MostraCampoAdicional(lblAdicional1, KvDBEditAdicional1,
                                 shared::LeParametro(m_conexao, QStringLiteral("AD_FORNECEDOR1")));
    shared::MostraCampoAdicional(lblAdicional2, KvDBEditAdicional2,
                                 shared::LeParametro(m_conexao, QStringLiteral("AD_FORNECEDOR2")));
    ++r;
    g->addWidget(new QLabel(QStringLiteral("Obs:"), p), r, 0);
    g->addWidget(MemoObservacao, r, 1, 1, 3);
    preenche(dblPAIS, m_conexao,
             QStringLiteral("select PAS.ID_PAIS, PAS.NOME from TB_PAIS_SIS PAS order by PAS.NOME"));
    preenche(dblRamo, m_conexao,
             QStringLiteral("select RMS.ID_RAMO, RMS.DESCRICAO from TB_RAMO_SIS RMS order by RMS.DESCRICAO"));
}

void TFormCadFornecedores::montaEnderecos()
{
    QWidget *p = TabSheetEnderecos;
    auto *v = new QVBoxLayout(p);
    auto *cobranca = new QGridLayout;
    KvDBEditCEPCobr = edit(p, "KvDBEditCEPCobr", 9);
    KvDBEditCEPCobr->setInputMask(QStringLiteral("99999-999; "));
    KvDBEditLogradCobr = edit(p, "KvDBEditLogradCobr", 60);
    KvDBEditNumeroCobr = edit(p, "KvDBEditNumeroCobr", 10);
    KvDBEditComplCobr = edit(p, "KvDBEditComplCobr", 60);
    KvDBEditBairroCobr = edit(p, "KvDBEditBairroCobr", 40);
    ComboBoxUFCobr = nomeado(new QComboBox(p), "ComboBoxUFCobr");
    ComboBoxUFCobr->addItems(kUFs);
    dblCIDADE_SIS_COBR = nomeado(new QComboBox(p), "dblCIDADE_SIS_COBR");
    const std::pair<const char *, QWidget *> campos[] = {
        {"CEP:", KvDBEditCEPCobr},         {"Logradouro:", KvDBEditLogradCobr},
        {"Número:", KvDBEditNumeroCobr},   {"Complemento:", KvDBEditComplCobr},
        {"Bairro:", KvDBEditBairroCobr},   {"UF:", ComboBoxUFCobr},
        {"Município:", dblCIDADE_SIS_COBR}};
    int i = 0;
    for (const auto &c : campos) {
        cobranca->addWidget(new QLabel(QString::fromUtf8(c.first), p), i / 2, (i % 2) * 2);
        cobranca->addWidget(c.second, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    BitBtnEnderecoCobr_Excluir =
        nomeado(new QPushButton(QStringLiteral("Excluir"), p), "BitBtnEnderecoCobr_Excluir");
    cobranca->addWidget(BitBtnEnderecoCobr_Excluir, (i + 1) / 2, 3, Qt::AlignRight);
    v->addWidget(new QLabel(QStringLiteral("Endereço de Cobrança"), p));
    v->addLayout(cobranca);
    v->addWidget(new QLabel(QStringLiteral("Endereço de Entrega"), p));
    dbgEndAdicionais = grade(p, "dbgEndAdicionais",
                             {QStringLiteral("CEP"), QStringLiteral("Número"), QStringLiteral("Logradouro"),
                              QStringLiteral("Bairro"), QStringLiteral("Cidade"), QStringLiteral("UF"),
                              QStringLiteral("Complemento")});
    dbgEndAdicionais->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(dbgEndAdicionais);
    btnIncluirEndereco = nomeado(new QPushButton(QStringLiteral("Incluir"), p), "btnIncluirEndereco");
    btnAlterarEndereco = nomeado(new QPushButton(QStringLiteral("Alterar"), p), "btnAlterarEndereco");
    btnExcluirEndereco = nomeado(new QPushButton(QStringLiteral("Excluir"), p), "btnExcluirEndereco");
    auto *h = new QHBoxLayout;
    h->addWidget(btnIncluirEndereco);
    h->addWidget(btnAlterarEndereco);
    h->addWidget(btnExcluirEndereco);
    h->addStretch();
    v->addLayout(h);
    connect(ComboBoxUFCobr, &QComboBox::activated, this, [this] {
        filtraCidades(dblCIDADE_SIS_COBR, ComboBoxUFCobr->currentText(), 0);
        ComboBoxUFCobrExit();
    });
    connect(btnIncluirEndereco, &QPushButton::clicked, this, [this] {
        TfrmCadEndCompl d(m_conexao, this);
        if (executa(d) != QDialog::Accepted)
            return;
        CDSFORNECEDOR.enderecos.push_back(d.Endereco());
        mostraEnderecos();
    });
    connect(btnAlterarEndereco, &QPushButton::clicked, this, &TFormCadFornecedores::btnAlterarEnderecoClick);
    connect(dbgEndAdicionais, &QTableWidget::cellDoubleClicked, this,
            &TFormCadFornecedores::btnAlterarEnderecoClick);
    connect(BitBtnEnderecoCobr_Excluir, &QPushButton::clicked, this,
            &TFormCadFornecedores::BitBtnEnderecoCobr_ExcluirClick);
    connect(btnExcluirEndereco, &QPushButton::clicked, this, [this] {
        const int linha = dbgEndAdicionais->currentRow();
        if (linha < 0) {
            shared::CaixaMensagem(QStringLiteral("Nenhum endereço selecionado"), QStringLiteral("Atenção"),
                                  platform::MbOk | platform::MbIconInformation);
            return;
        }
        if (!interacao->pergunta(QStringLiteral("Deseja realmente excluir o endereço complementar?"),
                                 QStringLiteral("Atenção"), false))
            return;
        int visto = -1;
        for (size_t i = 0; i < CDSFORNECEDOR.enderecos.size(); ++i)
            if (CDSFORNECEDOR.enderecos[i].idTipoEnd == 2 && ++visto == linha) {
                CDSFORNECEDOR.enderecos.erase(CDSFORNECEDOR.enderecos.begin() + std::ptrdiff_t(i));
                break;
            }
        mostraEnderecos();
    });
}

void TFormCadFornecedores::montaVeiculos()
{
    QWidget *p = TabSheetVeiculos;
    auto *v = new QVBoxLayout(p);
    v->addWidget(new QLabel(QStringLiteral("Veículos da Transportadora"), p));
    DBGridVeiculos = grade(p, "DBGridVeiculos",
                           {QStringLiteral("Placa"), QStringLiteral("UF"), QStringLiteral("ANTT"),
                            QStringLiteral("Identificação")});
    v->addWidget(DBGridVeiculos);
    btnIncluirVeiculo = nomeado(new QPushButton(QStringLiteral("Incluir"), p), "btnIncluirVeiculo");
    btnAlterarVeiculo = nomeado(new QPushButton(QStringLiteral("Alterar"), p), "btnAlterarVeiculo");
    btnExcluirVeiculo = nomeado(new QPushButton(QStringLiteral("Excluir"), p), "btnExcluirVeiculo");
    auto *h = new QHBoxLayout;
    h->addWidget(btnIncluirVeiculo);
    h->addWidget(btnAlterarVeiculo);
    h->addWidget(btnExcluirVeiculo);
    h->addStretch();
    v->addLayout(h);
    connect(btnIncluirVeiculo, &QPushButton::clicked, this, [this] {
        // A new row still without plate is reused rather than joined by another empty one.
        const auto visiveis = VeiculosVisiveis(CDSFORNECEDOR);
        const int linha = DBGridVeiculos->currentRow();
        if (linha >= 0 && linha < int(visiveis.size())) {
            const TVeiculoFornecedor &atual = CDSFORNECEDOR.veiculos[visiveis[size_t(linha)]];
            if (atual.estado == EstadoLinhaFornecedor::Inserida && atual.placa.isEmpty()) {
                DBGridVeiculos->setCurrentCell(linha, 0);
                DBGridVeiculos->setFocus();
                return;
            }
        }
        CDSFORNECEDOR.veiculos.push_back({});
        mostraVeiculos();
        DBGridVeiculos->setCurrentCell(DBGridVeiculos->rowCount() - 1, 0);
        DBGridVeiculos->setFocus();
    });
    connect(btnAlterarVeiculo, &QPushButton::clicked, this, [this] {
        const int linha = DBGridVeiculos->currentRow();
        if (linha < 0 || linha >= DBGridVeiculos->rowCount())
            return;
        // The plate of a stored row stays as it is: the edit starts on the first column that can change.
        const int coluna = DBGridVeiculos->item(linha, 0)->flags().testFlag(Qt::ItemIsEditable) ? 0 : 1;
        DBGridVeiculos->setCurrentCell(linha, coluna);
        DBGridVeiculos->setFocus();
        DBGridVeiculos->editItem(DBGridVeiculos->item(linha, coluna));
    });
    connect(btnExcluirVeiculo, &QPushButton::clicked, this, [this] {
        const auto visiveis = VeiculosVisiveis(CDSFORNECEDOR);
        const int linha = DBGridVeiculos->currentRow();
        if (linha < 0 || linha >= int(visiveis.size()))
            return;
        const auto &veiculo = CDSFORNECEDOR.veiculos[visiveis[size_t(linha)]];
        if (!veiculo.placa.isEmpty() &&
            !interacao->pergunta(QStringLiteral("Confirma a exclusão ?"),
                                 QStringLiteral("Remoção do veículo selecionado"), false))
            return;
        ExcluiVeiculo(CDSFORNECEDOR, visiveis[size_t(linha)]);
        mostraVeiculos();
    });
    connect(DBGridVeiculos, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
        const auto visiveis = VeiculosVisiveis(CDSFORNECEDOR);
        if (linha >= int(visiveis.size()))
            return;
        TVeiculoFornecedor &v = CDSFORNECEDOR.veiculos[visiveis[size_t(linha)]];
        TVeiculoFornecedor novo = v;
        const QString texto = DBGridVeiculos->item(linha, coluna)->text();
        (coluna == 0   ? novo.placa
         : coluna == 1 ? novo.uf
         : coluna == 2 ? novo.antt
                       : novo.identificacao) = texto;
        QString mensagem;
        if (!ConfirmaVeiculo(novo, v.estado, &mensagem)) {
            shared::MostraMensagem(mensagem, MessageKind::Information);
            mostraVeiculos();
            return;
        }
        v = novo;
        mostraVeiculos();
    });
}

void TFormCadFornecedores::montaParametrizacao()
{
    QWidget *p = TabSheetParametrizacao;
    auto *v = new QVBoxLayout(p);
    DBGridParametrizacao = grade(p, "DBGridParametrizacao",
                                 {QStringLiteral("Identificador"), QStringLiteral("Produto/Serviço"),
                                  QStringLiteral("Cód. Fornec."), QStringLiteral("Und"),
                                  QStringLiteral("CST"), QStringLiteral("CSOSN"), QStringLiteral("COFINS"),
                                  QStringLiteral("CST COFINS"), QStringLiteral("PIS"),
                                  QStringLiteral("CST PIS"), QStringLiteral("ICMS"), QStringLiteral("MVA"),
                                  QStringLiteral("CFOP"), QStringLiteral("IPI"), QStringLiteral("CST IPI")});
    DBGridParametrizacao->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGridParametrizacao->installEventFilter(this);
    // Marks are the grid's selection; the pop-up marks or unmarks every row.
    DBGridParametrizacao->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *marcar = new QAction(QStringLiteral("Marcar todos"), DBGridParametrizacao);
    auto *desmarcar = new QAction(QStringLiteral("Desmarcar todos"), DBGridParametrizacao);
    DBGridParametrizacao->addAction(marcar);
    DBGridParametrizacao->addAction(desmarcar);
    connect(marcar, &QAction::triggered, DBGridParametrizacao, &QTableWidget::selectAll);
    connect(desmarcar, &QAction::triggered, DBGridParametrizacao, &QTableWidget::clearSelection);
    auto *busca = new QHBoxLayout;
    edtPesquisar = edit(p, "edtPesquisar", 45);
    btnPesquisar = nomeado(new QPushButton(QStringLiteral("Pesquisar"), p), "btnPesquisar");
    busca->addWidget(new QLabel(QStringLiteral("Pesquisar:"), p));
    busca->addWidget(edtPesquisar);
    busca->addWidget(btnPesquisar);
    v->addLayout(busca);
    v->addWidget(DBGridParametrizacao);
    auto *massa = new QHBoxLayout;
    cbCampoMassa = nomeado(new QComboBox(p), "cbCampo");
    cbCampoMassa->addItem(QString());
    for (const auto &c : CamposAlteracaoMassa())
        cbCampoMassa->addItem(c.rotulo);
    edtNovoValor = edit(p, "edtNovoValor");
    btnGravarMassa = nomeado(new QPushButton(QStringLiteral("Gravar"), p), "btnGravarMassa");
    btnGravarMassa->setToolTip(QStringLiteral("Salvar os dados"));
    massa->addWidget(new QLabel(QStringLiteral("Campo a ser alterado:"), p));
    massa->addWidget(cbCampoMassa);
    massa->addWidget(edtNovoValor);
    massa->addWidget(btnGravarMassa);
    v->addWidget(new QLabel(QStringLiteral("Alteração em massa"), p));
    v->addLayout(massa);
    btnExcluirParam = nomeado(new QPushButton(QStringLiteral("Excluir"), p), "btnExcluirParam");
    btnIncluirParam = nomeado(new QPushButton(QStringLiteral("Incluir"), p), "btnIncluirParam");
    btnAlterarParam = nomeado(new QPushButton(QStringLiteral("Alterar"), p), "btnAlterarParam");
    auto *h = new QHBoxLayout;
    h->addWidget(btnIncluirParam);
    h->addWidget(btnAlterarParam);
    h->addWidget(btnExcluirParam);
    h->addStretch();
    v->addLayout(h);
    connect(btnGravarMassa, &QPushButton::clicked, this, &TFormCadFornecedores::btnGravarMassaClick);
    connect(DBGridParametrizacao, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
        if (coluna == 2 && linha < int(CDSFORNECEDOR.codigos.size()))
            CDSFORNECEDOR.codigos[size_t(linha)].codigo = DBGridParametrizacao->item(linha, coluna)->text();
    });
    connect(btnIncluirParam, &QPushButton::clicked, this, &TFormCadFornecedores::btnIncluirParamClick);
    connect(btnAlterarParam, &QPushButton::clicked, this, &TFormCadFornecedores::btnAlterarParamClick);
    connect(btnExcluirParam, &QPushButton::clicked, this, &TFormCadFornecedores::btnExcluirParamClick);
    connect(DBGridParametrizacao, &QTableWidget::cellDoubleClicked, this,
            &TFormCadFornecedores::btnAlterarParamClick);
    connect(btnPesquisar, &QPushButton::clicked, this, &TFormCadFornecedores::btnPesquisarClick);
    connect(edtPesquisar, &QLineEdit::returnPressed, this, &TFormCadFornecedores::btnPesquisarClick);
}

void TFormCadFornecedores::btnIncluirParamClick()
{
    if (CDSFORNECEDOR.novo())
        return;
    TFormCadFornecedores_Estoque d(m_conexao, this);
    d.iid_fornec = CDSFORNECEDOR.id;
    d.modoPesquisa = modoPesquisaProduto();
    if (executa(d) != QDialog::Accepted)
        return;
    CDSFORNECEDOR.codigos = CarregaCodigosFornecedor(m_conexao, CDSFORNECEDOR.id);
    mostraCodigos();
}

void TFormCadFornecedores::btnAlterarParamClick()
{
    const int linha = DBGridParametrizacao->currentRow();
    if (linha < 0 || linha >= int(CDSFORNECEDOR.codigos.size()))
        return;
    const TCodigoFornecedor &c = CDSFORNECEDOR.codigos[size_t(linha)];
    TFormCadFornecedores_Estoque d(m_conexao, this);
    d.iid_fornec = CDSFORNECEDOR.id;
    d.iid_identificador = c.idIdentificador;
    d.scod_no_fornecedor = c.codigoCarregado;
    d.modoPesquisa = modoPesquisaProduto();
    if (executa(d) != QDialog::Accepted)
        return;
    CDSFORNECEDOR.codigos = CarregaCodigosFornecedor(m_conexao, CDSFORNECEDOR.id);
    mostraCodigos();
}

void TFormCadFornecedores::btnExcluirParamClick()
{
    const int linha = DBGridParametrizacao->currentRow();
    if (linha < 0 || linha >= int(CDSFORNECEDOR.codigos.size()))
        return;
    if (!interacao->pergunta(QStringLiteral("Confirma a exclusão ?"), QStringLiteral("Exclusão"), false))
        return;
    bool compartilhado = false;
    try {
        platform::db::Query q(m_conexao,
                              QStringLiteral("select first 1 SINC_ESTOQUE_FORNECEDOR from TB_MULTI_CONFIG"));
        q.open();
        compartilhado = !q.eof() && q.field(0).asString() == QLatin1String("1");
    } catch (const std::exception &) {
    }
    const auto r =
        ExcluiCodigoFornecedor(m_conexao, CDSFORNECEDOR.codigos[size_t(linha)].idEstFornec, compartilhado);
    if (!r.ok)
        shared::MostraMensagem(r.mensagem, r.tipo);
    CDSFORNECEDOR.codigos = CarregaCodigosFornecedor(m_conexao, CDSFORNECEDOR.id);
    mostraCodigos();
}

void TFormCadFornecedores::btnPesquisarClick()
{
    const QString texto = edtPesquisar->text().trimmed();
    if (texto.isEmpty()) {
        DBGridParametrizacao->setFocus();
        return;
    }
    const int atual = DBGridParametrizacao->currentRow();
    const auto achado =
        ProcuraCodigo(CDSFORNECEDOR.codigos, texto,
                      atual < 0 ? std::nullopt : std::optional<size_t>(size_t(atual)), m_ultimoAchado);
    if (!achado) {
        m_ultimoAchado.reset();
        shared::MostraMensagem(QStringLiteral("Nenhum registro encontrado!"), MessageKind::Information);
        return;
    }
    m_ultimoAchado = achado;
    DBGridParametrizacao->setCurrentCell(int(*achado), 1,
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

TModoPesquisa TFormCadFornecedores::modoPesquisaProduto() const
{
    if (PesquisarCampoInteiroProduto)
        return TModoPesquisa::CampoInteiro;
    if (PesquisarContendoProduto)
        return TModoPesquisa::Contendo;
    return TModoPesquisa::ComecandoCom;
}

void TFormCadFornecedores::btnAlterarEnderecoClick()
{
    const int linha = dbgEndAdicionais->currentRow();
    std::vector<size_t> entregas;
    for (size_t i = 0; i < CDSFORNECEDOR.enderecos.size(); ++i)
        if (CDSFORNECEDOR.enderecos[i].idTipoEnd == 2)
            entregas.push_back(i);
    if (linha < 0 || linha >= int(entregas.size())) {
        shared::CaixaMensagem(QStringLiteral("Nenhum endereço selecionado"), QStringLiteral("Atenção"),
                              platform::MbOk | platform::MbIconInformation);
        return;
    }
    TEnderecoFornecedor &e = CDSFORNECEDOR.enderecos[entregas[size_t(linha)]];
    TfrmCadEndCompl d(m_conexao, this);
    d.MostraEndereco(e);
    if (executa(d) != QDialog::Accepted)
        return;
    e = d.Endereco(e.idEndCmpl);
    mostraEnderecos();
    dbgEndAdicionais->setCurrentCell(linha, 0);
}

void TFormCadFornecedores::BitBtnEnderecoCobr_ExcluirClick()
{
    ComboBoxUFCobr->setCurrentIndex(0);
    for (QLineEdit *e :
         {KvDBEditCEPCobr, KvDBEditLogradCobr, KvDBEditNumeroCobr, KvDBEditComplCobr, KvDBEditBairroCobr})
        e->clear();
    dblCIDADE_SIS_COBR->clear();
    CDSFORNECEDOR.cobranca = TEnderecoFornecedor{0, 1};
    std::erase_if(CDSFORNECEDOR.enderecos, [](const TEnderecoFornecedor &e) { return e.idTipoEnd == 1; });
    // Deleted at once, outside the save: a later "Cancelar" does not bring it back.
    if (!CDSFORNECEDOR.novo()) {
        try {
            shared::ExcluiEnderecoCobranca(m_conexao, shared::DonoEndereco::Fornecedor, CDSFORNECEDOR.id);
        } catch (const std::exception &erro) {
            shared::MostraMensagem(QString::fromUtf8(erro.what()), MessageKind::Information);
        }
    }
    BitBtnEnderecoCobr_Excluir->setEnabled(false);
}

void TFormCadFornecedores::BitBtnHistoricoClick()
{
    if (CDSFORNECEDOR.novo())
        return;
    std::unique_ptr<QWidget> relatorio(shared::CriaFormulario(QLatin1String(kRelatorioFornecedor), this));
    if (!relatorio)
        return;
    relatorio->setProperty("bHistorico", true);
    relatorio->setProperty("iIDFornecedor", CDSFORNECEDOR.id);
    if (auto *d = qobject_cast<QDialog *>(relatorio.get()))
        executa(*d);
}

void TFormCadFornecedores::BitBtnInserirCreditoClick()
{
    if (CDSFORNECEDOR.novo()) {
        shared::MostraMensagem(QStringLiteral("Confirme o cadastro do fornecedor, após insira o crédito."),
                               MessageKind::Information);
        return;
    }
    if (shared::LeParametro(m_conexao, QStringLiteral("SOLICITAR_SENHA_CRED_ADIANTADO")) ==
            QLatin1String("1") &&
        !interacao->senhaSupervisor())
        return;
    shared::TFinserirCreditoFornecedor d(this);
    d.id_fornecedor = CDSFORNECEDOR.id;
    d.fornecedor = CDSFORNECEDOR.texto(QStringLiteral("NOME"));
    d.conection = &m_conexao;
    executa(d);
}

void TFormCadFornecedores::SpeedButtonContatosClick()
{
    if (CDSFORNECEDOR.novo()) {
        shared::MostraMensagem(QStringLiteral("Para incluir contatos é necessário fazer a gravação do novo "
                                              "cadastro do fornecedor."),
                               MessageKind::Information);
        return;
    }
    std::unique_ptr<TfmOutrosContatos> contatos(
        TfmOutrosContatos::CreateOutrosContatosFornecedor(this, m_conexao, CDSFORNECEDOR.id));
    executa(*contatos);
}

void TFormCadFornecedores::SpeedButtonEmailClick()
{
    const QString endereco = KvDBEditEmail->text().trimmed();
    if (endereco.isEmpty())
        return;
    try {
        shared::EnviaEmailEnderecos(m_conexao, -1, endereco);
    } catch (const std::exception &erro) {
        shared::MostraMensagem(QString::fromUtf8(erro.what()), MessageKind::Information);
    }
}

void TFormCadFornecedores::SpeedButtonWhatsAppClick()
{
    const QString link = LinkWhatsAppCliente(KvDBEditDDDCelular->text(), KvDBEditFoneCelular->text());
    if (link.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Telefone %1 inválido. Verifique o número")
                                   .arg(KvDBEditDDDCelular->text() + KvDBEditFoneCelular->text()),
                               MessageKind::Information);
        return;
    }
    shared::AbreURL(link, false);
}

void TFormCadFornecedores::SpeedButtonSiteClick()
{
    const QString site = KvDBEditSite->text().trimmed();
    if (!site.isEmpty())
        shared::AbreURL(site, true);
}

void TFormCadFornecedores::AplicaPermissoesModulo()
{
    QList<QWidget *> controles{BitBtnOK,      BitBtnProximo,   BitBtnAnterior,
                               BitBtnCliente, BitBtnHistorico, PageControl};
    shared::BloqueiaControlesSomenteConsulta(controles, kModuloFornecedores, shared::CodigoFuncionarioLogado);
}

bool TFormCadFornecedores::teclaDoFormulario(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_F1) {
        shared::AbreAjuda(QStringLiteral("fornecedores.htm"));
        return true;
    }
    if ((evento->key() == Qt::Key_Left || evento->key() == Qt::Key_Right) &&
        evento->modifiers() == Qt::ControlModifier) {
        shared::NavegaBotoesPorSetas(BitBtnProximo, BitBtnAnterior, evento->key(), evento->modifiers());
        return true;
    }
    return false;
}

void TFormCadFornecedores::keyPressEvent(QKeyEvent *event)
{
    if (!teclaDoFormulario(event))
        QDialog::keyPressEvent(event);
}

bool TFormCadFornecedores::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto *tecla = static_cast<QKeyEvent *>(evento);
    if (objeto == DBGridParametrizacao) {
        switch (tecla->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            btnAlterarParamClick();
            return true;
        case Qt::Key_Insert:
            btnIncluirParamClick();
            return true;
        case Qt::Key_Delete:
            // Ctrl+Delete is ignored.
            if (!(tecla->modifiers() & Qt::ControlModifier) && btnExcluirParam->isEnabled())
                btnExcluirParamClick();
            return true;
        default:
            return QDialog::eventFilter(objeto, evento);
        }
    }
    if (teclaDoFormulario(tecla))
        return true;
    if (qobject_cast<QLineEdit *>(objeto)) {
        // Enter and the arrows move between the edits.
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter || tecla->key() == Qt::Key_Down) {
            if (objeto == edtPesquisar && tecla->key() != Qt::Key_Down)
                return QDialog::eventFilter(objeto, evento);
            focusNextChild();
            return true;
        }
        if (tecla->key() == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

int TFormCadFornecedores::executa(QDialog &dialogo)
{
    return executaDialogo ? executaDialogo(dialogo) : dialogo.exec();
}

void TFormCadFornecedores::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->installEventFilter(this);
    CarregaFornecedor();
    if (shared::ModuloAtual != QLatin1String("FORNECEDORES") || !CDSBROWSE_FORNEC) {
        BitBtnAnterior->setEnabled(false);
        BitBtnProximo->setEnabled(Tag == 0);
    }
    AplicaPermissoesModulo();
}

void TFormCadFornecedores::filtraCidades(QComboBox *lista, const QString &uf, int manter)
{
    lista->clear();
    lista->addItem(QString(), 0);
    platform::db::Query q(
        m_conexao,
        QStringLiteral("select ID_CIDADE, NOME from TB_CIDADE_SIS where SIGLA_UF = :UF order by NOME"));
    q.param(QStringLiteral("UF")).setString(uf);
    for (q.open(); !q.eof(); q.next())
        lista->addItem(q.field(1).asString(), q.field(0).asInteger());
    seleciona(lista, manter);
}

void TFormCadFornecedores::CarregaFornecedor()
{
    iid_fornecedor = Tag;
    if (Tag == 0) {
        CDSFORNECEDOR = NovoFornecedor(m_conexao, wid_ramo);
        dblRamo->setEnabled(wid_ramo == 0);
        BitBtnCliente->setEnabled(false);
        BitBtnHistorico->setEnabled(false);
        cbAtivo->setEnabled(false);
    } else {
        auto lido = backoffice::CarregaFornecedor(m_conexao, Tag);
        if (!lido) {
            shared::MostraMensagem(QStringLiteral("Fornecedor não encontrado."), MessageKind::Information);
            return;
        }
        CDSFORNECEDOR = *lido;
        BitBtnCliente->setEnabled(true);
        BitBtnHistorico->setEnabled(shared::FormularioInstalado(QLatin1String(kRelatorioFornecedor)));
        cbAtivo->setEnabled(true);
    }
    paraTela();
    if (Tag == 0)
        KvDBEditCNPJ->setFocus();
    else
        BitBtnCancelar->setFocus();
}

std::vector<std::pair<QLineEdit *, const char *>> TFormCadFornecedores::ligacoesTexto() const
{
    return {{KvDBEditCNPJ, "CNPJ"},
            {KvDBEditNome, "NOME"},
            {KvDBEditNomeFantasia, "NOME_FANTA"},
            {KvDBEditIE, "INSC_ESTAD"},
            {KvDBEditInscMunicipal, "INSC_MUNIC"},
            {KvDBEditContato, "CONTATO"},
            {KvDBEditLogradouro, "END_LOGRAD"},
            {KvDBEditNumero, "END_NUMERO"},
            {KvDBEditComplemento, "END_COMPLE"},
            {KvDBEditBairro, "END_BAIRRO"},
            {KvDBEditDDDComer, "DDD_COMER"},
            {KvDBEditFoneComer, "FONE_COMER"},
            {KvDBEditDDDFax, "DDD_FAX"},
            {KvDBEditFoneFax, "FONE_FAX"},
            {KvDBEditDDDCelular, "DDD_CELUL"},
            {KvDBEditFoneCelular, "FONE_CELUL"},
            {KvDBEdit0800, "FONE_0800"}};
}

void TFormCadFornecedores::paraTela()
{
    const auto &f = CDSFORNECEDOR;
    KvDBEditCodigo->setText(f.novo() ? QString() : QString::number(f.id));
    for (const auto &t : ligacoesTexto())
        t.first->setText(f.texto(QLatin1String(t.second)));
    KvDBEditCEP->setText(f.texto(QStringLiteral("END_CEP")));
    KvDBEditEmail->setText(f.texto(QStringLiteral("EMAIL_CONT")));
    KvDBEditSite->setText(f.texto(QStringLiteral("SITE")));
    KvDBEditEmpCadastro->setText(f.texto(QStringLiteral("EMPCADASTRO")));
    const auto limite = f.moeda(QStringLiteral("LIMITE"));
    KvDBEditLimite->setText(
        limite ? QString::number(limite->toDouble(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))
               : QString());
    KvDBEditPrimeiraCompra->setText(textoData(f.valor(QStringLiteral("DT_PRICOMP"))));
    KvDBEditPrimeiraCompra->setReadOnly(!f.data(QStringLiteral("DT_PRICOMP")).isNull());
    KvDBEditUltimaCompra->setText(textoData(f.valor(QStringLiteral("DT_ULTCOMP"))));
    KvDBEditIdEstrangeiro->setText(f.adicional.value(QStringLiteral("ID_ESTRANG")).toString());
    KvDBEditAdicional1->setText(f.adicional.value(QStringLiteral("ADICIONAL1")).toString());
    KvDBEditAdicional2->setText(f.adicional.value(QStringLiteral("ADICIONAL2")).toString());
    cbTipoEndereco->setCurrentIndex(
        qMax(0, int(kTiposEndereco.indexOf(f.texto(QStringLiteral("END_TIPO"))))));
    cbAtivo->setChecked(f.texto(QStringLiteral("STATUS")) != QLatin1String("I"));
    MemoObservacao->setPlainText(f.texto(QStringLiteral("OBSERVACAO")));
    ComboBoxUF->setCurrentIndex(qMax(0, int(kUFs.indexOf(f.uf))));
    filtraCidades(dblCIDADE_SIS, f.uf, f.inteiro(QStringLiteral("ID_CIDADE")));
    seleciona(dblPAIS, f.inteiro(QStringLiteral("ID_PAIS")));
    seleciona(dblRamo, f.inteiro(QStringLiteral("ID_RAMO")));
    PageControl->setTabVisible(PageControl->indexOf(TabSheetVeiculos),
                               f.inteiro(QStringLiteral("ID_RAMO")) == kRamoTransportadora);
    KvDBEditIdEstrangeiro->setEnabled(f.uf == QLatin1String("EX"));
    KvDBEditCEPCobr->setText(f.cobranca.cep);
    KvDBEditLogradCobr->setText(f.cobranca.logradouro);
    KvDBEditNumeroCobr->setText(f.cobranca.numero);
    KvDBEditComplCobr->setText(f.cobranca.complemento);
    KvDBEditBairroCobr->setText(f.cobranca.bairro);
    ComboBoxUFCobr->setCurrentIndex(qMax(0, int(kUFs.indexOf(f.cobranca.uf))));
    filtraCidades(dblCIDADE_SIS_COBR, f.cobranca.uf, f.cobranca.idCidade);
    mostraEnderecos();
    mostraVeiculos();
    mostraCodigos();
}

void TFormCadFornecedores::daTela()
{
    auto &f = CDSFORNECEDOR;
    for (const auto &t : ligacoesTexto())
        f.define(QLatin1String(t.second), t.first->text());
    f.define(QStringLiteral("END_CEP"),
             shared::ApenasNumeros(KvDBEditCEP->text()).isEmpty() ? QString() : KvDBEditCEP->text());
    f.define(QStringLiteral("EMAIL_CONT"), KvDBEditEmail->text().toLower());
    f.define(QStringLiteral("SITE"), KvDBEditSite->text().toLower());
    f.define(QStringLiteral("END_TIPO"), cbTipoEndereco->currentText());
    f.define(QStringLiteral("STATUS"), cbAtivo->isChecked() ? QStringLiteral("A") : QStringLiteral("I"));
    f.define(QStringLiteral("OBSERVACAO"), MemoObservacao->toPlainText().left(1000));
    const QDate primeira = QDate::fromString(KvDBEditPrimeiraCompra->text(), QStringLiteral("dd/MM/yyyy"));
    f.define(QStringLiteral("DT_PRICOMP"), primeira.isValid() ? QVariant(primeira) : QVariant());
    platform::Currency limite;
    const QString textoLimite =
        KvDBEditLimite->text().trimmed().remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    f.defineMoeda(QStringLiteral("LIMITE"),
                  !textoLimite.isEmpty() && platform::Currency::tryParse(textoLimite, &limite)
                      ? std::optional<platform::Currency>(limite)
                      : std::nullopt);
    f.define(QStringLiteral("ID_CIDADE"), dblCIDADE_SIS->currentData().toInt());
    f.define(QStringLiteral("ID_PAIS"), dblPAIS->currentData().toInt());
    f.define(QStringLiteral("ID_RAMO"), dblRamo->currentData().toInt());
    f.uf = ComboBoxUF->currentText();
    f.adicional.insert(QStringLiteral("ID_ESTRANG"), KvDBEditIdEstrangeiro->text());
    f.adicional.insert(QStringLiteral("ADICIONAL1"), KvDBEditAdicional1->text());
    f.adicional.insert(QStringLiteral("ADICIONAL2"), KvDBEditAdicional2->text());
    f.cobranca.cep =
        shared::ApenasNumeros(KvDBEditCEPCobr->text()).isEmpty() ? QString() : KvDBEditCEPCobr->text();
    f.cobranca.logradouro = KvDBEditLogradCobr->text();
    f.cobranca.numero = KvDBEditNumeroCobr->text();
    f.cobranca.complemento = KvDBEditComplCobr->text();
    f.cobranca.bairro = KvDBEditBairroCobr->text();
    f.cobranca.uf = ComboBoxUFCobr->currentText();
    f.cobranca.idCidade = dblCIDADE_SIS_COBR->currentData().toInt();
}

void TFormCadFornecedores::mostraEnderecos()
{
    dbgEndAdicionais->setRowCount(0);
    for (const auto &e : CDSFORNECEDOR.entregas()) {
        const int n = dbgEndAdicionais->rowCount();
        dbgEndAdicionais->insertRow(n);
        const QStringList c = {e.cep, e.numero, e.logradouro, e.bairro, e.cidade, e.uf, e.complemento};
        for (int i = 0; i < c.size(); ++i)
            dbgEndAdicionais->setItem(n, i, new QTableWidgetItem(c[i]));
    }
    ajustaBotoesEndereco();
}

void TFormCadFornecedores::ajustaBotoesEndereco()
{
    const bool temLinhas = dbgEndAdicionais->rowCount() > 0;
    btnAlterarEndereco->setEnabled(temLinhas);
    btnExcluirEndereco->setEnabled(temLinhas);
    BitBtnEnderecoCobr_Excluir->setEnabled(!CDSFORNECEDOR.cobranca.cep.isEmpty() ||
                                           CDSFORNECEDOR.cobranca.idEndCmpl > 0);
}

void TFormCadFornecedores::mostraVeiculos()
{
    const QSignalBlocker bloqueio(DBGridVeiculos);
    DBGridVeiculos->setRowCount(0);
    for (size_t i : VeiculosVisiveis(CDSFORNECEDOR)) {
        const auto &v = CDSFORNECEDOR.veiculos[i];
        const int n = DBGridVeiculos->rowCount();
        DBGridVeiculos->insertRow(n);
        const QStringList c = {v.placa, v.uf, v.antt, v.identificacao};
        for (int j = 0; j < c.size(); ++j) {
            auto *item = new QTableWidgetItem(c[j]);
            // A stored plate is never edited.
            if (j == 0 && !v.placa.isEmpty())
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            DBGridVeiculos->setItem(n, j, item);
        }
    }
    const bool temLinhas = DBGridVeiculos->rowCount() > 0;
    btnAlterarVeiculo->setEnabled(temLinhas);
    btnExcluirVeiculo->setEnabled(temLinhas);
}

void TFormCadFornecedores::mostraCodigos()
{
    const QSignalBlocker bloqueio(DBGridParametrizacao);
    DBGridParametrizacao->setRowCount(0);
    for (const auto &c : CDSFORNECEDOR.codigos) {
        const int n = DBGridParametrizacao->rowCount();
        DBGridParametrizacao->insertRow(n);
        const auto t = [&c](const char *col) { return c.tributos.value(QLatin1String(col)).toString(); };
        const QStringList cel = {QString::number(c.idIdentificador),
                                 c.descricao,
                                 c.codigo,
                                 t("UNI_MEDIDA"),
                                 t("CST"),
                                 t("CSOSN"),
                                 t("COFINS"),
                                 t("CST_COFINS"),
                                 t("PIS"),
                                 t("CST_PIS"),
                                 t("ALIQ_ICMS"),
                                 t("MVA"),
                                 t("CFOP"),
                                 t("IPI"),
                                 t("CST_IPI")};
        for (int j = 0; j < cel.size(); ++j) {
            auto *item = new QTableWidgetItem(cel[j]);
            if (j != 2)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            DBGridParametrizacao->setItem(n, j, item);
        }
    }
    btnIncluirParam->setEnabled(!CDSFORNECEDOR.novo());
    btnAlterarParam->setEnabled(!CDSFORNECEDOR.codigos.empty());
    btnExcluirParam->setEnabled(!CDSFORNECEDOR.codigos.empty());
}

void TFormCadFornecedores::ComboBoxUFExit()
{
    QString uf = ComboBoxUF->currentText();
    if (const auto aviso = ChecaUFDoCEP(uf, KvDBEditCEP->text())) {
        shared::MostraMensagem(*aviso, MessageKind::Warning);
        ComboBoxUF->setCurrentIndex(qMax(0, int(kUFs.indexOf(uf))));
    }
    KvDBEditIdEstrangeiro->setEnabled(ComboBoxUF->currentText() == QLatin1String("EX"));
    filtraCidades(dblCIDADE_SIS, ComboBoxUF->currentText(), dblCIDADE_SIS->currentData().toInt());
}

void TFormCadFornecedores::KvDBEditCNPJExit()
{
    const QString texto = KvDBEditCNPJ->text().trimmed();
    if (texto.isEmpty() || !isVisible())
        return;
    if (!shared::ValidaCnpjCpf(texto)) {
        shared::MostraMensagem(QStringLiteral("CNPJ/CPF incorreto."), MessageKind::Information);
        return;
    }
    const QString digitos = shared::ApenasNumeros(texto);
    KvDBEditCNPJ->setText(shared::MascaraCnpjCpf(digitos));
    shared::VerificaDuplicidade(
        &m_conexao, QStringLiteral("TB_FORNECEDOR"), QStringLiteral("CNPJ"), KvDBEditCNPJ->text(),
        digitos.size() == 11 ? QStringLiteral("Este CPF já foi cadastrado para outro fornecedor")
                             : QStringLiteral("Este CNPJ já foi cadastrado para outro fornecedor"),
        QStringLiteral("ID_FORNEC"), CDSFORNECEDOR.id, true);
}

void TFormCadFornecedores::KvDBEditCEPExit()
{
    const QString cep = KvDBEditCEP->text();
    if (shared::ApenasNumeros(cep).isEmpty() || !isVisible())
        return;
    // The address from the postal-code history, then the CEP's state and its cities.
    shared::TEnderecoPeloCEP endereco{cbTipoEndereco->currentText(), KvDBEditLogradouro->text(),
                                      KvDBEditBairro->text(), dblCIDADE_SIS->currentData().toString()};
    if (shared::CompletaEnderecoPeloCEP(cep, endereco)) {
        if (const int tipo = cbTipoEndereco->findText(endereco.tipo); tipo >= 0)
            cbTipoEndereco->setCurrentIndex(tipo);
        KvDBEditLogradouro->setText(endereco.logradouro);
        KvDBEditBairro->setText(endereco.bairro);
    }
    const QString uf = shared::UfDoCep(cep);
    if (!uf.isEmpty() && ComboBoxUF->findText(uf) >= 0)
        ComboBoxUF->setCurrentIndex(ComboBoxUF->findText(uf));
    filtraCidades(dblCIDADE_SIS, ComboBoxUF->currentText(), endereco.idCidade.toInt());
    ComboBoxUFExit();
}

void TFormCadFornecedores::KvDBEditIEExit()
{
    KvDBEditIE->setText(KvDBEditIE->text().trimmed());
    if (!isVisible())
        return;
    daTela();
    ValidaIEFornecedor(CDSFORNECEDOR, ContextoChecagemDoSistema(m_conexao, interacao));
}

void TFormCadFornecedores::KvDBEditEmailExit()
{
    const QString email = KvDBEditEmail->text().trimmed();
    if (email.isEmpty() || !isVisible() || shared::ValidaEmail(email))
        return;
    shared::MostraMensagem(QStringLiteral("O e-mail \"%1\" é inválido.").arg(email),
                           MessageKind::Information);
    KvDBEditEmail->setFocus();
}

void TFormCadFornecedores::KvDBEditLimiteExit()
{
    if (!isVisible())
        return;
    platform::Currency limite;
    const QString texto =
        KvDBEditLimite->text().trimmed().remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    if (texto.isEmpty() || !platform::Currency::tryParse(texto, &limite) || limite >= platform::Currency())
        return;
    shared::MostraMensagem(QStringLiteral("Este campo não pode aceitar valor negativo."),
                           MessageKind::Information);
    KvDBEditLimite->setText(QStringLiteral("0,00"));
    KvDBEditLimite->setFocus();
}

void TFormCadFornecedores::KvDBEditCEPCobrExit()
{
    const QString cep = KvDBEditCEPCobr->text();
    if (shared::ApenasNumeros(cep).isEmpty() || !isVisible())
        return;
    const QString uf = shared::UfDoCep(cep);
    if (uf.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("CEP inválido."), MessageKind::Information);
        KvDBEditCEPCobr->setFocus();
        return;
    }
    if (dblCIDADE_SIS_COBR->currentData().toInt() > 0)
        return;
    int idCidade = 0;
    if (shared::ApenasNumeros(cep) != shared::ApenasNumeros(KvDBEditCEP->text())) {
        // (the billing address keeps no street type)
        shared::TEnderecoPeloCEP endereco{QString(), KvDBEditLogradCobr->text(), KvDBEditBairroCobr->text(),
                                          QString()};
        if (shared::CompletaEnderecoPeloCEP(cep, endereco)) {
            KvDBEditLogradCobr->setText(endereco.logradouro);
            KvDBEditBairroCobr->setText(endereco.bairro);
            idCidade = endereco.idCidade.toInt();
        }
    } else {
        // The main address's CEP: the billing address is the main one.
        KvDBEditLogradCobr->setText(KvDBEditLogradouro->text());
        KvDBEditNumeroCobr->setText(KvDBEditNumero->text());
        KvDBEditComplCobr->setText(KvDBEditComplemento->text());
        KvDBEditBairroCobr->setText(KvDBEditBairro->text());
        idCidade = dblCIDADE_SIS->currentData().toInt();
    }
    if (ComboBoxUFCobr->findText(uf) >= 0)
        ComboBoxUFCobr->setCurrentIndex(ComboBoxUFCobr->findText(uf));
    ComboBoxUFCobrExit();
    filtraCidades(dblCIDADE_SIS_COBR, ComboBoxUFCobr->currentText(), idCidade);
}

void TFormCadFornecedores::ComboBoxUFCobrExit()
{
    const QString aviso = AvisoEstadoDoCep(KvDBEditCEPCobr->text(), ComboBoxUFCobr->currentText(),
                                           QStringLiteral("de cobrança"));
    if (!aviso.isEmpty())
        shared::MostraMensagem(aviso, MessageKind::Information);
}

void TFormCadFornecedores::BitBtnOKClick(Origem origem)
{
    daTela();
    const bool novo = CDSFORNECEDOR.novo();
    auto ctx = ContextoChecagemDoSistema(m_conexao, interacao);
    if (const auto falha = ValidaCadastroFornecedor(CDSFORNECEDOR, ctx)) {
        KvDBEditNome->setText(CDSFORNECEDOR.texto(QStringLiteral("NOME")));
        if (!falha->mensagem.isEmpty())
            shared::MostraMensagem(falha->mensagem, falha->tipo);
        if (auto *w = findChild<QWidget *>(falha->foco))
            w->setFocus();
        return;
    }
    const auto r = GravaFornecedor(
        CDSFORNECEDOR,
        {&m_conexao, qint16(shared::CodigoFuncionarioLogado), shared::VersaoBuildAtual(), {}, {}});
    if (!r.gravou) {
        for (const QString &m : r.mensagens)
            shared::MostraMensagem(m, MessageKind::Information);
        return;
    }
    if (novo) {
        iid_fornecedor = r.id;
        shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."), MessageKind::Information);
        done(QDialog::Accepted);
        return;
    }
    if (origem == Origem::OK || !CDSBROWSE_FORNEC) {
        shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."), MessageKind::Information);
        done(QDialog::Rejected);
        return;
    }
    if (origem == Origem::Anterior)
        CDSBROWSE_FORNEC->prior();
    else
        CDSBROWSE_FORNEC->next();
    Tag = CDSBROWSE_FORNEC->fieldByName(QStringLiteral("ID_FORNEC")).asInteger();
    CarregaFornecedor();
}

void TFormCadFornecedores::BitBtnClienteClick()
{
    daTela();
    const auto r = CopiaFornecedorEmCliente(m_conexao, CDSFORNECEDOR, *interacao);
    if (!r.mensagem.isEmpty())
        shared::MostraMensagem(r.mensagem, r.tipo);
}

void TFormCadFornecedores::spdbtnCNPJ_CPFClick()
{
    TfrmConsultaCadastro d(m_conexao, this);
    d.setUfCliente(ComboBoxUF->currentText());
    d.setCnpjCpf(shared::ApenasNumeros(KvDBEditCNPJ->text()));
    if (executa(d) != QDialog::Accepted)
        return;
    if (Tag != 0 && !interacao->pergunta(QStringLiteral("Sobrescrever os dados atuais?"),
                                         QStringLiteral("Alteração de cadastro"), false))
        return;
    const TAplicacaoConsulta a =
        AplicaDadosConsulta(d.retDados, KvDBEditCNPJ->text(), KvDBEditCNPJ->isReadOnly());
    daTela();
    KvDBEditCNPJ->setText(a.documento);
    for (auto it = a.colunas.begin(); it != a.colunas.end(); ++it)
        CDSFORNECEDOR.define(it.key(), it.value());
    if (a.idCidade)
        CDSFORNECEDOR.uf = a.uf;
    CDSFORNECEDOR.define(QStringLiteral("CNPJ"), a.documento);
    paraTela();
    KvDBEditContato->setFocus();
}

void TFormCadFornecedores::sbSelvonClick()
{
    daTela();
    TPedidoDadosPagos pedido;
    pedido.documento = KvDBEditCNPJ->text();
    pedido.tag = Tag;
    pedido.tipo = QStringLiteral("Fornecedor");
    pedido.observacao = CDSFORNECEDOR.texto(QStringLiteral("OBSERVACAO"));
    pedido.confirmaSobrescrita = [this] {
        return interacao->pergunta(QStringLiteral("Sobrescrever os dados atuais?"),
                                   QStringLiteral("Alteração de cadastro"), false);
    };
    pedido.aoUtilizar = [this](const TUsoVerikon &uso) {
        for (auto it = uso.colunas.begin(); it != uso.colunas.end(); ++it)
            CDSFORNECEDOR.define(it.key(), it.value());
        if (uso.idCidade > 0)
            CDSFORNECEDOR.uf = uso.uf;
    };
    pedido.executa = [this](QDialog &d) { return executa(d); };
    const auto documento = ConsultaDadosPagos(m_conexao, this, pedido);
    if (!documento)
        return;
    CDSFORNECEDOR.define(QStringLiteral("CNPJ"), *documento);
    paraTela();
    KvDBEditContato->setFocus();
}

void TFormCadFornecedores::SpeedButtonCEPClick()
{
    TFCEP_Pesquisa d(this);
    d.edCEP->setText(KvDBEditCEP->text());
    if (executa(d) != QDialog::Accepted)
        return;
    daTela();
    CDSFORNECEDOR.define(QStringLiteral("END_CEP"), d.edCEP->text());
    CDSFORNECEDOR.define(QStringLiteral("END_LOGRAD"), d.celula(1));
    CDSFORNECEDOR.define(QStringLiteral("END_BAIRRO"), d.celula(3));
    CDSFORNECEDOR.uf = d.celula(5);
    bool ok = false;
    const int cidade = d.celula(6).toInt(&ok);
    if (ok)
        CDSFORNECEDOR.define(QStringLiteral("ID_CIDADE"), cidade);
    paraTela();
}

void TFormCadFornecedores::btnGravarMassaClick()
{
    const auto selecionadas = DBGridParametrizacao->selectionModel()->selectedRows();
    for (auto &c : CDSFORNECEDOR.codigos)
        c.marcado = false;
    for (const auto &i : selecionadas)
        if (i.row() < int(CDSFORNECEDOR.codigos.size()))
            CDSFORNECEDOR.codigos[size_t(i.row())].marcado = true;
    const auto r = AplicaAlteracaoEmMassa(m_conexao, CDSFORNECEDOR.id, CDSFORNECEDOR.codigos,
                                          cbCampoMassa->currentText(), edtNovoValor->text());
    shared::MostraMensagem(r.mensagem, r.tipo);
    mostraCodigos();
}

void InstalaCadastroFornecedores()
{
    TFormCadClientes::CopiaParaFornecedor =
        [](platform::db::Connection &conexao, const TCadastroCliente &cliente, TInteracaoCliente &interacao) {
            const auto r = CopiaClienteEmFornecedor(conexao, cliente, interacao);
            if (!r.mensagem.isEmpty())
                shared::MostraMensagem(r.mensagem, r.tipo);
        };
    shared::RegistraFormulario(QStringLiteral("TFormCadFornecedores"), [](QWidget *dono) -> QWidget * {
        return new TFormCadFornecedores(shared::ConexaoOuPrincipal(nullptr), dono);
    });
}

} // namespace tavil::backoffice
