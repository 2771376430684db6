/*
 * Runs the customer registration window: it loads one customer into the record CDSCLIENTE, spreads
 * it over tabbed pages, checks fields as the user leaves them and reads the typed values back. The
 * opener sets Tag (0 for a new customer) before the first show; showEvent then fills the lists,
 * loads the customer and applies the permissions, in that order. paraTela copies the record to the
 * controls and daTela copies the controls back, so a change to one column's treatment belongs in
 * both. Two flags hold checks back: m_carregando during a load and m_devolvendoFoco while a leave
 * check runs.
 */
#include "backoffice/registrations/customers/ui/customer_form.h"
#include "backoffice/registrations/customers/ui/customer_form_internal.h"
#include "shared/routines/ui/photo_frame.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "backoffice/registrations/customers/additional_address.h"
#include "backoffice/registrations/customers/customer_credit.h"
#include "backoffice/registrations/customers/customer_writer.h"
#include "backoffice/registrations/customers/listas_cliente.h"
#include "backoffice/registrations/customers/optical_prescriptions.h"
#include "backoffice/registrations/customers/ui/contacts_forms.h"
#include "backoffice/registrations/customers/ui/contract_objects_forms.h"
#include "backoffice/registrations/customers/ui/customer_dialogs.h"
#include "backoffice/registrations/customers/ui/prescriptions_tab.h"
#include "backoffice/registrations/registry_lookups/lookup_settings.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "platform/db/query.h"
#include "shared/routines/browse/ui/browse_controls.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/controls/input_filters.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/finance/credit_figures.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/registrations/address_by_postal_code.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/numbers.h"
#include "shared/routines/text/text_normalization.h"
#include "shared/routines/ui/form_helpers.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/input_controls.h"
#include "shared/routines/ui/supervisor_dialogs.h"

namespace tavil::backoffice {

using namespace formulario_clientes;
using platform::Currency;
using platform::MessageKind;

namespace {

// Answers the TInteracaoCliente calls with real windows. It holds no state, so the instance the
// form keeps and the ones handed out by NovaInteracaoCadastroJanela behave alike.
class InteracaoClienteJanela : public TInteracaoCliente
{
public:
    // Returns true for an explicit Yes and false for whatever else the message box reports.
    bool pergunta(const QString &texto, const QString &titulo, bool naoPadrao) override
    {
        int flags = platform::MbYesNo | platform::MbIconQuestion;
        // Puts the default on the second button, No, so that a plain Enter declines the question.
        if (naoPadrao)
            flags |= platform::MbDefButton2;
        return shared::CaixaMensagem(texto, titulo, flags) == platform::AnswerYes;
    }
    bool senhaSupervisor() override { return shared::SolicitaSenhaSupervisor(QString(), true, true); }
    void informa(const QString &texto, MessageKind tipo) override { shared::MostraMensagem(texto, tipo); }
    void abreEndereco(const QString &endereco) override { shared::AbreURL(endereco, false); }
};

} // namespace

// The caller owns the object returned and must keep it alive for as long as a raw pointer to it is
// in use.
std::unique_ptr<TInteracaoCliente> NovaInteracaoCadastroJanela()
{
    return std::make_unique<InteracaoClienteJanela>();
}

namespace {

// The first purchase's edit while it may be typed (0x00BBGGRR).
constexpr int kCorPrimeiraCompra = 16772829;

// A null value or an invalid date gives an empty text, so an unset column shows as a blank edit.
QString textoDeData(const QVariant &v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Has three outcomes. A text without digits, such as the bare mask "  /  /    ", gives a null
// value; "31/12/2024" gives that date; digits that form no date, such as "31/02/2024", give a
// variant holding an invalid QDate.
QVariant dataDoTexto(const QString &texto)
{
    if (shared::ApenasNumeros(texto).isEmpty())
        return QVariant();
    return QVariant(QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")));
}

// A list of keys and names; a failing read (a table not in this database yet) leaves only the blank row.
void preencheLista(QComboBox *combo, const std::function<QList<TOpcaoCliente>()> &le, bool linhaVazia,
                   const std::function<QString(const TOpcaoCliente &)> &texto = {})
{
    // Clearing first lets the same list be filled again for another customer; the former choice
    // goes with it, so the caller has to select the key afterwards.
    combo->clear();
    // The blank row carries the key 0. selecionaChave falls back to it, the Delete key in
    // eventFilter chooses it, and daTela turns it into a null column.
    if (linhaVazia)
        combo->addItem(QString(), 0);
    // The reader runs once, before the first row is added, so when it throws the list holds no
    // partial result and the window still opens.
    try {
        for (const TOpcaoCliente &o : le())
            combo->addItem(texto ? texto(o) : o.descricao, o.id);
    } catch (const std::exception &) {
    }
}

// Selects the row of a key, with a fallback for one that is not listed. A null value converts to 0
// and so finds the blank row. Key 7 in a list without a 7 also lands on the blank row, or on no
// row (-1) where the list was filled without one, as the countries are.
void selecionaChave(QComboBox *combo, const QVariant &chave)
{
    const int indice = combo->findData(chave.toInt());
    combo->setCurrentIndex(indice >= 0 ? indice : (combo->findData(0) >= 0 ? combo->findData(0) : -1));
}

} // namespace

// Builds the pages and connects the signals, but reads no customer: Tag is still unset here, so
// loading waits for showEvent.
TFormCadClientes::TFormCadClientes(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao), m_interacaoPadrao(std::make_unique<InteracaoClienteJanela>())
{
    setObjectName(QStringLiteral("FormCadClientes"));
    setWindowTitle(QStringLiteral("Cadastro de Clientes"));
    // A plain pointer to the default object that m_interacaoPadrao owns. An opener may point it at
    // another TInteracaoCliente, which the form does not delete and which must therefore outlive
    // its use here.
    interacao = m_interacaoPadrao.get();
    auto *v = new QVBoxLayout(this);
    PageControlClientes = new QTabWidget(this);
    PageControlClientes->setObjectName(QStringLiteral("PageControlClientes"));
    TabSheetPrincipal = new QWidget;
    TabSheetAdicionais = new QWidget;
    tsReferencias = new QWidget;
    TabSheetEndAdicionais = new QWidget;
    TabSheetContatos = new QWidget;
    TabSheetPrincipal->setObjectName(QStringLiteral("TabSheetPrincipal"));
    TabSheetAdicionais->setObjectName(QStringLiteral("TabSheetAdicionais"));
    tsReferencias->setObjectName(QStringLiteral("tsReferencias"));
    TabSheetEndAdicionais->setObjectName(QStringLiteral("TabSheetEndAdicionais"));
    TabSheetContatos->setObjectName(QStringLiteral("TabSheetContatos"));
    PageControlClientes->addTab(TabSheetPrincipal, QStringLiteral("Cadastro"));
    PageControlClientes->addTab(TabSheetAdicionais, QStringLiteral("Dados adicionais"));
    PageControlClientes->addTab(tsReferencias, QStringLiteral("Referências"));
    PageControlClientes->addTab(TabSheetEndAdicionais, QStringLiteral("Endereços adicionais"));
    PageControlClientes->addTab(TabSheetContatos, QStringLiteral("Contatos"));
    FrCliente_contatos1 = new TFrCliente_contatos(m_conexao, TabSheetContatos);
    (new QVBoxLayout(TabSheetContatos))->addWidget(FrCliente_contatos1);
    // The prescriptions page (optical stores only) comes before the objects under contract.
    TabSheetReceitas = new QWidget;
    TabSheetReceitas->setObjectName(QStringLiteral("TabSheetReceitas"));
    frameReceitas = new TframeReceitas(m_conexao, TabSheetReceitas);
    (new QVBoxLayout(TabSheetReceitas))->addWidget(frameReceitas);
    PageControlClientes->addTab(TabSheetReceitas, QStringLiteral("Receitas"));
    TabSheetObjetos = new QWidget;
    TabSheetObjetos->setObjectName(QStringLiteral("TabSheetObjetos"));
    frameObjetosEmContrato1 = new TframeObjetosEmContrato(m_conexao, TabSheetObjetos);
    // This frame is used here to maintain the customer's objects, not to pick one for another
    // window, so its choosing button is hidden.
    frameObjetosEmContrato1->btnUsarObjeto->hide();
    (new QVBoxLayout(TabSheetObjetos))->addWidget(frameObjetosEmContrato1);
    PageControlClientes->addTab(TabSheetObjetos, QStringLiteral("Objetos"));
    v->addWidget(PageControlClientes);
    // These five calls must stay ahead of the code below: the button row, the connections and the
    // event filters dereference controls that the constructor does not create itself.
    montaPaginaCadastro();
    montaPaginaAdicionais();
    montaPaginaReferencias();
    montaPaginaEnderecos();
    montaBotoes();
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BitBtnAnterior, BitBtnProximo, BitBtnHistorico, BitBtnFornecedor})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(BitBtnOK);
    botoes->addWidget(BitBtnCancelar);
    v->addLayout(botoes);
    resize(682, 630);

    // Windows of other subsystems: enabled once their subsystem installs them.
    const struct
    {
        QWidget *botao;
        const char *classe;
    } externos[] = {{BitBtnHistorico, "TformRelClienteFichaFast"},
                    {sbSPC, "TformConsultaSPC"},
                    {BitBtnInserirCredito, "TFinserirCreditoCliente"},
                    {btnHistCashback, "TFHistCashback"},
                    {BitBtnFornecedor, "TFormCadFornecedores"}};
    // A button whose form class is not registered is disabled and explains itself in its tooltip.
    // The class name is stored on the button as a property in both cases. For the supplier and
    // history buttons this is a first state only: CarregaCliente sets them again, asking for a
    // stored customer as well.
    for (const auto &e : externos) {
        const bool instalado = shared::FormularioInstalado(QLatin1String(e.classe));
        e.botao->setEnabled(instalado);
        if (!instalado)
            e.botao->setToolTip(shared::kTextoNaoDisponivel);
        e.botao->setProperty("formularioExterno", QLatin1String(e.classe));
    }

    // OK, previous and next share BitBtnOKClick and differ in the Origem passed, so moving to a
    // neighbour goes through the same path as OK.
    connect(BitBtnOK, &QPushButton::clicked, this, [this] { BitBtnOKClick(Origem::Normal); });
    connect(BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtnAnterior, &QPushButton::clicked, this, [this] { BitBtnOKClick(Origem::Anterior); });
    connect(BitBtnProximo, &QPushButton::clicked, this, [this] { BitBtnOKClick(Origem::Proximo); });
    // The document and the IE are checked on leaving them (once, whatever key or click leaves them).
    EditCNPJ->installEventFilter(this);
    KvDBEditIE->installEventFilter(this);
    // The document takes digits and its punctuation only.
    shared::AceitaSoCnpjCpf(EditCNPJ);
    for (QLineEdit *texto : {KvDBEditNOMEPF, KvDBEditNome_Fanta, KvDBEditLogradouro, KvDBEditNumero,
                             KvDBEditComplemento, KvDBEditBairro})
        shared::RecusaCaracteresDeDocumento(texto);
    connect(spdbtnCNPJ_CPF, &QToolButton::clicked, this, &TFormCadClientes::spdbtnCNPJ_CPFClick);
    connect(SpeedButtonCNPJ, &QToolButton::clicked, this, &TFormCadClientes::SpeedButtonCNPJClick);
    connect(sbVerikon, &QToolButton::clicked, this, &TFormCadClientes::sbVerikonClick);
    connect(BitBtnFornecedor, &QPushButton::clicked, this, &TFormCadClientes::BitBtnFornecedorClick);
    connect(BitBtnHistorico, &QPushButton::clicked, this, &TFormCadClientes::BitBtnHistoricoClick);
    connect(sbSPC, &QPushButton::clicked, this, &TFormCadClientes::sbSPCClick);
    connect(BitBtnInserirCredito, &QPushButton::clicked, this, &TFormCadClientes::BitBtnInserirCreditoClick);
    connect(btnHistCashback, &QPushButton::clicked, this, &TFormCadClientes::btnHistCashbackClick);
    connect(KvDBEditCEP, &QLineEdit::editingFinished, this, &TFormCadClientes::KvDBEditCEPExit);
    KvDBEditCEP->installEventFilter(this);
    KvDBEditCEPCobr->installEventFilter(this);
    // activated fires on a choice made by the user, not on setCurrentIndex, so filling the screen
    // in paraTela does not set off these handlers.
    connect(ComboBoxUF, &QComboBox::activated, this, [this] {
        ComboBoxUFChange();
        ComboBoxUFExit();
    });
    connect(KvDBEditCEPCobr, &QLineEdit::editingFinished, this, &TFormCadClientes::KvDBEditCEPCobrExit);
    // Leaving the billing state checks it against the billing CEP, as the main state does with its own.
    connect(ComboBoxUFCobr, &QComboBox::activated, this, [this] {
        const QString aviso = AvisoEstadoDoCep(KvDBEditCEPCobr->text(), ComboBoxUFCobr->currentText(),
                                               QStringLiteral("de cobrança"));
        if (!aviso.isEmpty())
            shared::MostraMensagem(aviso, MessageKind::Information);
        // The municipalities belong to the state, so the list is rebuilt at once; a city of the
        // former state is not found in the new list and the choice becomes empty.
        carregaMunicipios(dblCIDADE_SIS_COBR, ComboBoxUFCobr->currentText());
        marcaCobrancaAlterada();
    });
    // textEdited is emitted for typing and not for setText, so showing a loaded address does not
    // mark it as changed.
    for (QLineEdit *e :
         {KvDBEditLogradCobr, KvDBEditNumeroCobr, KvDBEditComplCobr, KvDBEditBairroCobr, KvDBEditCEPCobr})
        connect(e, &QLineEdit::textEdited, this, &TFormCadClientes::marcaCobrancaAlterada);
    connect(dblCIDADE_SIS_COBR, &QComboBox::activated, this, &TFormCadClientes::marcaCobrancaAlterada);
    connect(cbTipoEnderecoCobr, &QComboBox::activated, this, &TFormCadClientes::marcaCobrancaAlterada);
    connect(BitBtnEnderecoCobr_Excluir, &QPushButton::clicked, this,
            &TFormCadClientes::BitBtnEnderecoCobr_ExcluirClick);
    connect(btnReferenciaIncluir, &QPushButton::clicked, this, &TFormCadClientes::btnReferenciaIncluirClick);
    connect(btnReferenciaAlterar, &QPushButton::clicked, this, &TFormCadClientes::btnReferenciaAlterarClick);
    connect(btnReferenciaExcluir, &QPushButton::clicked, this, &TFormCadClientes::btnReferenciaExcluirClick);
    connect(DBGridReferencias, &QTableWidget::cellDoubleClicked, this,
            &TFormCadClientes::btnReferenciaAlterarClick);
    connect(btnIncluirAdicionais, &QPushButton::clicked, this, &TFormCadClientes::btnIncluirAdicionaisClick);
    connect(btnAlterarAdicionais, &QPushButton::clicked, this, &TFormCadClientes::btnAlterarAdicionaisClick);
    connect(btnExcluirAdicionais, &QPushButton::clicked, this, &TFormCadClientes::btnExcluirAdicionaisClick);
    connect(dbgEndAdicionais, &QTableWidget::cellDoubleClicked, this,
            &TFormCadClientes::btnAlterarAdicionaisClick);
    connect(cbPerfilRisco, &QCheckBox::clicked, this, &TFormCadClientes::cbPerfilRiscoClick);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFormCadClientes::SpeedButton2Click);
    connect(sbLimiteExterno, &QToolButton::clicked, this, &TFormCadClientes::sbLimiteExternoClick);
    connect(BitBtnMapa, &QPushButton::clicked, this, &TFormCadClientes::BitBtnMapaClick);
    connect(SpeedButtonWhatsApp, &QToolButton::clicked, this, &TFormCadClientes::SpeedButtonWhatsAppClick);
    connect(SpeedButtonEmail, &QToolButton::clicked, this,
            [this] { EnviaEmailCliente(KvDBEditEmail->text()); });
    connect(SpeedButtonEmailAdic, &QToolButton::clicked, this,
            [this] { EnviaEmailCliente(KvDBEditEmailAdic->text()); });
    connect(SpeedButtonEmailNFE, &QToolButton::clicked, this,
            [this] { EnviaEmailCliente(KvDBEditEmailNFE->text()); });
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormCadClientes::SpeedButton1Click);
    connect(SpeedButtonCEP, &QToolButton::clicked, this, [] { shared::AbreURL(PaginaBuscaCEP(), false); });
    // Reads the whole screen into the record first, so that the limit tested is the one just
    // typed. An empty limit has no value and passes; "-50,00" is refused, and both the record and
    // the edit go back to zero, so they agree when LabelLimiteDisponivelClick runs.
    connect(KvDBEditLimiteCredito, &QLineEdit::editingFinished, this, [this] {
        daTela();
        if (auto novo = CDSCLIENTE.moeda(QStringLiteral("LIMITE")); novo && *novo < Currency()) {
            shared::MostraMensagem(QStringLiteral("Este campo não pode aceitar valor negativo."),
                                   MessageKind::Information);
            CDSCLIENTE.defineMoeda(QStringLiteral("LIMITE"), Currency());
            KvDBEditLimiteCredito->setText(shared::FormataMoeda(false, Currency()));
            KvDBEditLimiteCredito->setFocus();
        }
        LabelLimiteDisponivelClick();
    });
    connect(PageControlClientes, &QTabWidget::currentChanged, this, &TFormCadClientes::mudouPagina);
    // Both choices reopen the IE for typing. The word ISENTO is removed because it belongs to the
    // exempt choice alone; a number already typed is kept.
    for (QRadioButton *rb : {rbContribuinte, rbNaoContribuinte})
        connect(rb, &QRadioButton::clicked, this, [this] {
            KvDBEditIE->setEnabled(true);
            LabelIE->setEnabled(true);
            if (KvDBEditIE->text().trimmed().toUpper() == QLatin1String("ISENTO"))
                KvDBEditIE->clear();
        });
    // The exempt choice writes the fixed word ISENTO and locks the edit. The handler above
    // compares with this same word, so the two must change together.
    connect(rbIsento, &QRadioButton::clicked, this, [this] {
        KvDBEditIE->setText(QStringLiteral("ISENTO"));
        KvDBEditIE->setEnabled(false);
        LabelIE->setEnabled(false);
    });
}

TFormCadClientes::~TFormCadClientes() = default;

// Runs a child dialog through the executaDialogo hook when one is set, and through its own exec
// otherwise. A hook can thus supply the dialog's result without a modal loop.
int TFormCadClientes::executa(QDialog &dialogo)
{
    return executaDialogo ? executaDialogo(dialogo) : dialogo.exec();
}

// Does the start-up work on the first show and nothing more on later ones: a dialog gets a show
// event again after being hidden, and reloading then would throw away what was typed.
void TFormCadClientes::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    // Tag is copied here, so an opener has to set it before showing the window.
    icliente = Tag;
    // The lists must be full before the customer is loaded, because paraTela selects their rows by
    // key and finds nothing in an empty list.
    abreListas();
    CarregaCliente();
    bool otica = false;
    // A failed read leaves the flag false: the prescriptions page stays hidden and the window
    // still opens.
    try {
        otica = LojaOtica(m_conexao);
    } catch (const std::exception &) {
    }
    PageControlClientes->setTabVisible(PageControlClientes->indexOf(TabSheetReceitas), otica);
    PageControlClientes->setTabEnabled(PageControlClientes->indexOf(TabSheetContatos), true);
    // Moving to a neighbour needs a stored customer, the customers module as the current one and
    // the browse data set to move through. If one of these is missing, both buttons are disabled.
    if (shared::ModuloAtual != QLatin1String("CLIENTES") || Tag == 0 || !CDSBROWSE_CLIENTE) {
        BitBtnAnterior->setEnabled(false);
        BitBtnProximo->setEnabled(false);
    }
    bool multi = false;
    try {
        multi = shared::UtilizaMultiEmpresa(m_conexao);
    } catch (const std::exception &) {
    }
    LabelEmpCadastro->setVisible(multi);
    KvDBEditEmpCadastro->setVisible(multi);
    // Runs after the loading and enabling above, which set some of the same buttons and would
    // otherwise overwrite what the permissions decide.
    AplicaPermissoesModulo();
    // The form keeps the size it opened with: it cannot be resized.
    setFixedSize(size());
}

// Fills the lists that do not depend on the customer. Price tables and cash-back programmes are
// left to CarregaCliente, since they include the customer's own entry even when it is inactive.
void TFormCadClientes::abreListas()
{
    const TListasCliente listas(m_conexao);
    // The countries get no blank row, unlike the lists below, so an unknown key leaves this list
    // with nothing selected.
    preencheLista(
        dblPAIS, [&] { return listas.Paises(); }, false);
    // The discount is shown beside the agreement's name, in parentheses with a percent sign; the
    // row's key remains the agreement's id.
    preencheLista(
        dblConvenio, [&] { return listas.Convenios(); }, true,
        [](const TOpcaoCliente &o) {
            return o.descricao + QStringLiteral(" (") +
                   shared::FormataMoeda(false, Currency::fromDouble(o.desconto)) + QStringLiteral("%)");
        });
    preencheLista(
        dblVendedor, [&] { return listas.Vendedores(); }, true);
    preencheLista(
        dblTipo, [&] { return listas.Tipos(); }, true);
    preencheLista(
        dblRamo, [&] { return listas.Ramos(); }, true);
    const QString parametroMulti = shared::LeParametro(m_conexao, QStringLiteral("MULTI_EMPRESA_LIMITE"));
    // Just the value S, with surrounding spaces ignored, turns on the limit shared between
    // companies; an empty parameter counts as off.
    bLimiteMultiempresa = parametroMulti.trimmed() == QLatin1String("S");
    sbLimiteExterno->setVisible(bLimiteMultiempresa);
    shared::MostraCampoAdicional(LabelAdicional1, KvDBEditAdicional1,
                                 shared::LeParametro(m_conexao, QStringLiteral("AD_CLIENTE1")));
    shared::MostraCampoAdicional(LabelAdicional2, KvDBEditAdicional2,
                                 shared::LeParametro(m_conexao, QStringLiteral("AD_CLIENTE2")));
}

// Rebuilds the list for a state and keeps the chosen city if it is in that state.
void TFormCadClientes::carregaMunicipios(QComboBox *combo, const QString &uf)
{
    // Read before the clear, which would lose it. With nothing chosen it is 0.
    const int atual = combo->currentData().toInt();
    combo->clear();
    if (uf.isEmpty())
        return;
    for (const auto &[id, nome] : MunicipiosDaUF(m_conexao, uf))
        combo->addItem(nome, id);
    // When the former city is not in the new list, findData gives -1 and the list shows no choice,
    // so a city never stays selected under a state it does not belong to.
    combo->setCurrentIndex(combo->findData(atual));
}

// An empty state selects the first row. Otherwise the first two characters are looked up, so "SP "
// finds SP; a code not in the list leaves nothing selected.
void TFormCadClientes::selecionaUF(QComboBox *combo, const QString &uf)
{
    combo->setCurrentIndex(uf.isEmpty() ? 0 : combo->findText(uf.left(2)));
}

// Loads the customer icliente, or prepares a new one when it is 0, and brings the whole window in
// line with it. The order matters: record, customer-dependent lists, paraTela, then the steps that
// read the controls paraTela has filled.
void TFormCadClientes::CarregaCliente()
{
    // While this is set, eventFilter runs no leave checks and marcaCobrancaAlterada ignores
    // changes, so the loading is not taken for the user's editing.
    m_carregando = true;
    if (icliente != 0) {
        // The namespace is written out because this method has the same name and would hide the
        // free function that reads the database.
        if (auto lido = backoffice::CarregaCliente(m_conexao, icliente))
            CDSCLIENTE = *lido;
        // Keeps the available limit as it stood at loading, apart from later edits to the record;
        // a new customer starts from zero.
        rDisponivel_old = shared::LimiteDisponivelCliente(icliente);
    } else {
        // A new registration is dated by the database server, so a wrong clock on the workstation
        // does not reach the record.
        const QDate hoje = shared::LeDataHoraServidor(&m_conexao, QLatin1Char('D')).date();
        CDSCLIENTE = NovoCliente(m_conexao, hoje);
        rDisponivel_old = Currency();
    }
    CDSCLIENTE.id = icliente;
    // A copy of the billing address as loaded. daTela overwrites the one in CDSCLIENTE with the
    // screen's, so the earlier state survives here only.
    m_cobrancaCarregada = CDSCLIENTE.cobranca;
    // The lists of price tables and cash-back programmes: the active ones and the customer's own.
    const auto programa = [](const TOpcaoCliente &o) {
        return o.descricao + (o.ativo ? QString() : QStringLiteral(" (Inativa)"));
    };
    const TListasCliente listas(m_conexao);
    // The customer's own keys go into the queries so that an inactive table or programme still in
    // use appears, marked "(Inativa)", and can be selected by paraTela.
    const int tabela = CDSCLIENTE.inteiro(QStringLiteral("ID_TAB_PRECO"));
    const int cashback = CDSCLIENTE.inteiro(QStringLiteral("ID_CASHBACK"));
    preencheLista(
        dblTabelaPreco, [&] { return listas.TabelasPreco(tabela); }, true, programa);
    preencheLista(
        dblCashback, [&] { return listas.ProgramasCashback(cashback); }, true, programa);
    paraTela();
    const bool novo = Tag == 0;
    // A stored document is shown, not typed: read-only, in the colour of what it sits on.
    const bool documentoFixo = !CDSCLIENTE.documentoCarregado.isEmpty();
    EditCNPJ->setReadOnly(documentoFixo);
    QPalette cores = EditCNPJ->palette();
    // A typable document takes the application's normal edit colour explicitly, because the same
    // window may have shown a fixed document before and would keep its grey.
    cores.setColor(QPalette::Base, documentoFixo && EditCNPJ->parentWidget()
                                       ? EditCNPJ->parentWidget()->palette().color(QPalette::Window)
                                       : QApplication::palette(EditCNPJ).color(QPalette::Base));
    EditCNPJ->setPalette(cores);
    // The active box cannot be changed on a new customer; paraTela ticks it unless the status is
    // I.
    cbAtivo->setEnabled(!novo);
    BitBtnFornecedor->setEnabled(!novo &&
                                 shared::FormularioInstalado(QStringLiteral("TFormCadFornecedores")));
    BitBtnHistorico->setEnabled(!novo &&
                                shared::FormularioInstalado(QStringLiteral("TformRelClienteFichaFast")));
    // The objects are looked up by the customer's key, which a new customer does not have until it
    // is saved.
    PageControlClientes->setTabVisible(PageControlClientes->indexOf(TabSheetObjetos), !novo);
    TabSheetContatos->setEnabled(!novo);
    // The first purchase is typed only while none is recorded; the sales fill it afterwards.
    shared::HabilitaControle(CDSCLIENTE.valor(QStringLiteral("DT_PRICOMP")).isNull(), m_primeiraCompra, false,
                             kCorPrimeiraCompra);
    // Has to follow paraTela, as it decides from the state and document now in the controls.
    AjustaTelaTipoPessoa();
    // A stored CEP outside the state of its municipality is pointed out as the customer opens.
    for (const QString &aviso : {AvisoEstadoDoCep(KvDBEditCEP->text(), ComboBoxUF->currentText()),
                                 AvisoEstadoDoCep(KvDBEditCEPCobr->text(), ComboBoxUFCobr->currentText(),
                                                  QStringLiteral("de cobrança"))})
        if (!aviso.isEmpty())
            shared::MostraMensagem(aviso, MessageKind::Information);
    LabelLimiteDisponivelClick();
    // The load ends before the focus is placed, so from here on leaving a field is checked again.
    // A new customer starts at the document, a stored one at the Cancel button.
    m_carregando = false;
    if (novo)
        EditCNPJ->setFocus();
    else
        BitBtnCancelar->setFocus();
}

// Enter moves on from any control but a button, a text area, a grid or an open list; Up and Down move
// between the edits; F1 opens the customers' help.
void TFormCadClientes::keyPressEvent(QKeyEvent *evento)
{
    QWidget *foco = focusWidget();
    const int tecla = evento->key();
    // Returning without calling the base class keeps QDialog from taking Enter as a click on its
    // default button. Buttons, text areas and grids are let through because Enter has a meaning of
    // its own there.
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && foco &&
        !qobject_cast<QAbstractButton *>(foco) && !qobject_cast<QPlainTextEdit *>(foco) &&
        !qobject_cast<QTextEdit *>(foco) && !qobject_cast<QAbstractItemView *>(foco)) {
        focusNextChild();
        return;
    }
    // Limited to line edits, so that lists, spin boxes and grids keep the arrows for changing
    // their value or row.
    if ((tecla == Qt::Key_Up || tecla == Qt::Key_Down) && qobject_cast<QLineEdit *>(foco)) {
        if (tecla == Qt::Key_Up)
            focusPreviousChild();
        else
            focusNextChild();
        return;
    }
    if (tecla == Qt::Key_F1) {
        shared::AbreAjuda(QStringLiteral("Clientes.htm"));
        return;
    }
    // Other keys keep the usual dialog behaviour, such as Esc closing the window through reject.
    QDialog::keyPressEvent(evento);
}

// Ctrl+Right and Ctrl+Left save and move to the next or the previous customer.
void TFormCadClientes::keyReleaseEvent(QKeyEvent *evento)
{
    shared::NavegaBotoesPorSetas(BitBtnProximo, BitBtnAnterior, evento->key(), evento->modifiers());
    QDialog::keyReleaseEvent(evento);
}

// The date edits are checked on leaving whatever their text holds (an incomplete date never finishes
// editing through the mask).
bool TFormCadClientes::eventFilter(QObject *objeto, QEvent *evento)
{
    // Delete empties a commercial term's list (its blank entry).
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Delete &&
        std::find(m_listasApagaveis.begin(), m_listasApagaveis.end(), objeto) != m_listasApagaveis.end()) {
        // Returning true keeps the key from the list itself. The choice reaches the record at the
        // next daTela, which stores the blank row's key 0 as null.
        auto *lista = static_cast<QComboBox *>(objeto);
        lista->setCurrentIndex(lista->findData(0));
        return true;
    }
    // A full area code typed on the numeric keypad moves on to the number.
    if (evento->type() == QEvent::KeyRelease &&
        std::find(m_ddds.begin(), m_ddds.end(), objeto) != m_ddds.end()) {
        // Tested on release because the digit is in the text by then: typing 1 and 1 on the keypad
        // gives "11" and moves on at the second release. The same digits from the main row leave
        // the focus where it is.
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if ((tecla->modifiers() & Qt::KeypadModifier) && tecla->key() >= Qt::Key_0 &&
            tecla->key() <= Qt::Key_9 && static_cast<QLineEdit *>(objeto)->text().size() == 2)
            focusNextChild();
    }
    // A leave check that sends the focus back leaves the control being left unchecked, so that two refused
    // fields never pass the focus between them for ever.
    // Another window taking the focus (a message, a list's popup) is no leaving of the control.
    const auto razao = evento->type() == QEvent::FocusOut ? static_cast<QFocusEvent *>(evento)->reason()
                                                          : Qt::OtherFocusReason;
    if (evento->type() == QEvent::FocusOut && !m_carregando && !m_devolvendoFoco &&
        razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) {
        // The checks call setFocus and open messages, which can bring another FocusOut into this
        // filter before the first has ended. The rollback restores the flag on every way out, an
        // exception included.
        const QScopedValueRollback devolvendo(m_devolvendoFoco, true);
        if (objeto == m_dataCadastro)
            saiDataCadastro();
        else if (objeto == m_renda)
            saiRenda();
        else if (objeto == m_primeiraCompra)
            saiPrimeiraCompra();
        else if (objeto == m_cpfConjuge)
            saiCpfConjuge();
        // A complete CEP is checked when its editing finishes; an incomplete one only on leaving.
        else if (objeto == KvDBEditCEP && !KvDBEditCEP->hasAcceptableInput())
            KvDBEditCEPExit();
        else if (objeto == KvDBEditCEPCobr && !KvDBEditCEPCobr->hasAcceptableInput())
            KvDBEditCEPCobrExit();
        else if (objeto == EditCNPJ)
            EditCNPJExit();
        else if (objeto == KvDBEditIE)
            KvDBEditIEExit();
        else if (objeto == KvDBEditEmail || objeto == KvDBEditEmailAdic || objeto == KvDBEditEmailNFE)
            saiEmail(static_cast<QLineEdit *>(objeto));
    }
    // The focus event still goes on to the control, as the checks above only watch it; swallowing
    // it would leave the control unaware that it lost the focus.
    return QDialog::eventFilter(objeto, evento);
}

// A registration date that is not a date becomes the server's date.
void TFormCadClientes::saiDataCadastro()
{
    // An empty or incomplete text fails here as "31/02/2024" does, so the registration date cannot
    // be left blank.
    if (QDate::fromString(m_dataCadastro->text(), QStringLiteral("dd/MM/yyyy")).isValid())
        return;
    const QDate hoje = shared::LeDataHoraServidor(&m_conexao, QLatin1Char('D')).date();
    m_dataCadastro->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
    // The record is set along with the edit, so the two agree without waiting for the next daTela.
    CDSCLIENTE.define(QStringLiteral("DT_CADASTRO"), QVariant(hoje));
}

// The income is never negative.
void TFormCadClientes::saiRenda()
{
    QString numero = m_renda->text().trimmed();
    // Thousands points go first, then the comma becomes the decimal point: "-1.234,56" turns into
    // "-1234.56". In the reverse order the decimal point would be removed too.
    numero.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    Currency valor;
    // Returns for an empty text, one that is no number, and zero or more. What is left is a
    // negative amount, which is refused and replaced by zero.
    if (numero.isEmpty() || !Currency::tryParse(numero, &valor) || !(valor < Currency()))
        return;
    shared::MostraMensagem(QStringLiteral("Este campo não pode aceitar valor negativo."),
                           MessageKind::Information);
    m_renda->setText(shared::FormataMoeda(false, Currency()));
    CDSCLIENTE.defineMoeda(QStringLiteral("RENDA"), Currency());
    m_renda->setFocus();
}

// Entering a page refreshes what it shows of the customer.
void TFormCadClientes::mudouPagina(int pagina)
{
    // The limit may depend on what was typed on another page, so it is refreshed on each entry to
    // this one.
    if (PageControlClientes->widget(pagina) == TabSheetAdicionais)
        LabelLimiteDisponivelClick();
    if (PageControlClientes->widget(pagina) == TabSheetContatos) {
        if (Tag == 0)
            shared::MostraMensagem(
                QStringLiteral("Para incluir contatos é necessário fazer a gravação do novo "
                               "cadastro do cliente."),
                MessageKind::Information);
        // The frame reads its customer from these members, so they must be set before
        // BitBtnAtualizarClick. The contact name comes from the record in memory, not from the
        // edits on the screen.
        FrCliente_contatos1->icliente = Tag;
        FrCliente_contatos1->scliente_contato = CDSCLIENTE.texto(QStringLiteral("CONTATO"));
        FrCliente_contatos1->BitBtnContatoIncluir->setEnabled(Tag != 0);
        FrCliente_contatos1->BitBtnAtualizarClick();
    }
    if (PageControlClientes->widget(pagina) == TabSheetObjetos) {
        // The key goes to the frame before consultarDados, which lists the objects of that
        // customer.
        frameObjetosEmContrato1->idCliente = Tag;
        frameObjetosEmContrato1->btnIncluir->setEnabled(Tag != 0);
        frameObjetosEmContrato1->consultarDados();
    }
    // Skipped while a prescription is being edited, so that changing pages and coming back does
    // not replace unfinished typing.
    if (PageControlClientes->widget(pagina) == TabSheetReceitas && !frameReceitas->Editando())
        mostraReceitas();
}

// A filled e-mail that is not an address is refused with a warning and the focus goes back to it.
void TFormCadClientes::saiEmail(QLineEdit *email)
{
    // An empty warning means the text is accepted. The second argument tells the check whether it
    // is looking at the NF-e e-mail, the one edit treated differently.
    const QString aviso = AvisoEmailCliente(email->text(), email == KvDBEditEmailNFE);
    if (aviso.isEmpty())
        return;
    shared::MostraMensagem(aviso, MessageKind::Warning);
    email->setFocus();
}

// A filled spouse's CPF must be a valid CPF; the focus goes back to it otherwise.
void TFormCadClientes::saiCpfConjuge()
{
    if (CpfConjugeAceito(m_cpfConjuge->text()))
        return;
    shared::MostraMensagem(QStringLiteral("CPF inválido."), MessageKind::Information);
    m_cpfConjuge->setFocus();
}

// A first-purchase text that is neither empty nor a date is cleared.
void TFormCadClientes::saiPrimeiraCompra()
{
    const QString texto = m_primeiraCompra->text();
    // The mask's own separators do not count as content: a text without digits is empty and left
    // alone, while "12/0 /    " has digits but no date and is cleared, both on the screen and in
    // the record.
    if (shared::ApenasNumeros(texto).isEmpty() ||
        QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")).isValid())
        return;
    m_primeiraCompra->clear();
    CDSCLIENTE.define(QStringLiteral("DT_PRICOMP"), QVariant());
}

// Shows the record on all pages without changing it. It is the counterpart of daTela, and both
// walk the tables m_edits and m_combos that tie a column to its control, so a control added to a
// table is covered in both directions.
void TFormCadClientes::paraTela()
{
    const TCadastroCliente &c = CDSCLIENTE;
    // A customer without a key yet shows an empty code instead of 0.
    KvDBEditCodigo->setText(c.inteiro(QStringLiteral("ID_CLIENTE")) > 0
                                ? QString::number(c.inteiro(QStringLiteral("ID_CLIENTE")))
                                : QString());
    EditCNPJ->setText(c.documento);
    for (const Ligacao &l : m_edits) {
        // The link's type decides the format. A money column without a value stays blank, which
        // tells it apart from a stored zero.
        const QVariant v = c.valor(l.coluna);
        if (l.tipo == kData)
            l.edit->setText(textoDeData(v));
        else if (l.tipo == kMoeda)
            l.edit->setText(c.moeda(l.coluna) ? shared::FormataMoeda(false, *c.moeda(l.coluna)) : QString());
        else
            l.edit->setText(v.toString());
    }
    // These three come from the record's separate map of additional fields, not from the
    // customer's columns, and daTela tracks their changes on its own.
    KvDBEditAdicional1->setText(c.adicional.value(QStringLiteral("ADICIONAL1")).toString());
    KvDBEditAdicional2->setText(c.adicional.value(QStringLiteral("ADICIONAL2")).toString());
    KvDBEditID_ESTRANG->setText(c.adicional.value(QStringLiteral("ID_ESTRANG")).toString());
    for (const LigacaoCombo &l : m_combos) {
        // The address type is stored as its text, so it is found by text; the other lists are
        // found by key.
        if (l.coluna == QLatin1String("END_TIPO"))
            l.combo->setCurrentIndex(l.combo->findText(c.texto(l.coluna)));
        else
            selecionaChave(l.combo, c.valor(l.coluna));
    }
    // State, municipalities and city go in this order, since the city can be selected only once
    // its state's list is there. The explicit selection is needed because carregaMunicipios tries
    // to keep the city shown before, which may be the previous customer's.
    selecionaUF(ComboBoxUF, c.uf);
    carregaMunicipios(dblCIDADE_SIS, c.uf);
    dblCIDADE_SIS->setCurrentIndex(dblCIDADE_SIS->findData(c.inteiro(QStringLiteral("ID_CIDADE"))));
    MemoObservacao->setPlainText(c.texto(QStringLiteral("OBSERVACAO")));
    // A status other than I, an empty one included, shows as active. The boxes below work the
    // other way round and are ticked for S alone.
    cbAtivo->setChecked(c.texto(QStringLiteral("STATUS")) != QLatin1String("I"));
    cbPerfilRisco->setChecked(c.texto(QStringLiteral("PERFIL_DE_RISCO")) == QLatin1String("S"));
    cbCasaPropria->setChecked(c.texto(QStringLiteral("CASA_PROPR")) == QLatin1String("S"));
    cbCasaFinanciada->setChecked(c.texto(QStringLiteral("CASA_FINAN")) == QLatin1String("S"));
    SpinEditDiaVencimento->setValue(c.inteiro(QStringLiteral("DT_MELHOR_VENCTO")));
    SpinEditDependentes->setValue(c.inteiro(QStringLiteral("NUM_DEPEN")));
    mostraIndicadorIE(c.indicadorIE);
    // The frame gets the customer's key before the picture itself.
    FrFoto1->icodigo = c.id;
    FrFoto1->Carregafoto(c.foto);
    // Billing address.
    KvDBEditCEPCobr->setText(c.cobranca.cep);
    cbTipoEnderecoCobr->setCurrentIndex(cbTipoEnderecoCobr->findText(c.cobranca.tipo));
    KvDBEditLogradCobr->setText(c.cobranca.logradouro);
    KvDBEditNumeroCobr->setText(c.cobranca.numero);
    KvDBEditComplCobr->setText(c.cobranca.complemento);
    KvDBEditBairroCobr->setText(c.cobranca.bairro);
    // Follows the same order as the main address: state, its municipalities, then the city.
    selecionaUF(ComboBoxUFCobr, c.cobranca.uf);
    carregaMunicipios(dblCIDADE_SIS_COBR, c.cobranca.uf);
    dblCIDADE_SIS_COBR->setCurrentIndex(dblCIDADE_SIS_COBR->findData(c.cobranca.idCidade));
    // The billing address's "Excluir" acts on a billing row: one loaded, or one the user began typing.
    BitBtnEnderecoCobr_Excluir->setEnabled(c.cobranca.idEndCmpl > 0 ||
                                           c.estadoCobranca != EstadoLinhaCliente::Inalterada);
    mostraReferencias();
    mostraEntregas();
}

// Copies the controls into CDSCLIENTE without checking them; it refuses nothing, and values that
// cannot be read become null or empty. It may run in the middle of editing, as the credit limit
// check does, so it must stay harmless when repeated.
void TFormCadClientes::daTela()
{
    TCadastroCliente &c = CDSCLIENTE;
    c.documento = EditCNPJ->text().trimmed();
    c.foto = FrFoto1->foto();
    for (const Ligacao &l : m_edits) {
        const QString texto = l.edit->text();
        switch (l.tipo) {
        case kData:
            c.define(l.coluna, dataDoTexto(texto));
            break;
        case kMoeda: {
            // The reverse of the display format: "1.234,56" is read as 1234.56. An empty or
            // unreadable text stores no value, not zero.
            QString numero = texto.trimmed();
            numero.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
            Currency valor;
            c.defineMoeda(l.coluna, !numero.isEmpty() && Currency::tryParse(numero, &valor)
                                        ? std::optional(valor)
                                        : std::nullopt);
            break;
        }
        case kMinusculas:
            c.define(l.coluna, texto.trimmed().toLower());
            break;
        case kMascarado:
            // An untouched mask still holds its punctuation, for example "(  )"; with no digit in
            // it the column becomes empty instead of storing the mask.
            c.define(l.coluna, shared::ApenasNumeros(texto).isEmpty() ? QString() : texto);
            break;
        default:
            c.define(l.coluna, texto);
        }
    }
    // Writes an additional field when its text differs from the stored one and reports whether it
    // did, so reading an unchanged screen leaves the row's state alone.
    const auto mudouAdicional = [&c](const char *coluna, const QString &texto) {
        if (c.adicional.value(QLatin1String(coluna)).toString() == texto)
            return false;
        c.adicional.insert(QLatin1String(coluna), texto);
        return true;
    };
    bool adicional = mudouAdicional("ADICIONAL1", KvDBEditAdicional1->text());
    // The call stands before the || on purpose: with the flag first, a change in an earlier field
    // would short-circuit the expression and this field would never be written.
    adicional = mudouAdicional("ADICIONAL2", KvDBEditAdicional2->text()) || adicional;
    adicional = mudouAdicional("ID_ESTRANG", KvDBEditID_ESTRANG->text().trimmed()) || adicional;
    // Moves on from Inalterada only, so a row that already carries another state, such as one to
    // be inserted, is not turned into an update.
    if (adicional && c.estadoAdicional == EstadoLinhaCliente::Inalterada)
        c.estadoAdicional = EstadoLinhaCliente::Alterada;
    // A list with no choice or on the blank row (key 0) stores null; a positive key is stored as a
    // number.
    for (const LigacaoCombo &l : m_combos) {
        if (l.coluna == QLatin1String("END_TIPO"))
            c.define(l.coluna, l.combo->currentText());
        else
            c.define(l.coluna, l.combo->currentIndex() >= 0 && l.combo->currentData().toInt() > 0
                                   ? QVariant(l.combo->currentData().toInt())
                                   : QVariant());
    }
    // The state is a member of the record and not one of its columns, so it is assigned directly.
    c.uf = ComboBoxUF->currentText();
    c.define(QStringLiteral("ID_CIDADE"),
             dblCIDADE_SIS->currentIndex() >= 0 ? dblCIDADE_SIS->currentData() : QVariant());
    c.define(QStringLiteral("OBSERVACAO"), MemoObservacao->toPlainText());
    c.define(QStringLiteral("STATUS"), cbAtivo->isChecked() ? QStringLiteral("A") : QStringLiteral("I"));
    c.define(QStringLiteral("PERFIL_DE_RISCO"),
             cbPerfilRisco->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    c.define(QStringLiteral("CASA_PROPR"),
             cbCasaPropria->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    c.define(QStringLiteral("CASA_FINAN"),
             cbCasaFinanciada->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    c.define(QStringLiteral("DT_MELHOR_VENCTO"), SpinEditDiaVencimento->value());
    c.define(QStringLiteral("NUM_DEPEN"), SpinEditDependentes->value());
    // The marked choice becomes the code 1, 2 or 9, and no mark gives an empty text.
    // mostraIndicadorIE receives the same member when the record is shown.
    c.indicadorIE = rbContribuinte->isChecked()      ? QStringLiteral("1")
                    : rbIsento->isChecked()          ? QStringLiteral("2")
                    : rbNaoContribuinte->isChecked() ? QStringLiteral("9")
                                                     : QString();
    const QString cepCobranca =
        shared::ApenasNumeros(KvDBEditCEPCobr->text()).isEmpty() ? QString() : KvDBEditCEPCobr->text();
    // The address is copied field by field and its key idEndCmpl is left out, as the screen does
    // not hold it; marcaCobrancaAlterada needs that key to tell an existing row from a new one.
    c.cobranca.cep = cepCobranca;
    c.cobranca.tipo = cbTipoEnderecoCobr->currentText();
    c.cobranca.logradouro = KvDBEditLogradCobr->text();
    c.cobranca.numero = KvDBEditNumeroCobr->text();
    c.cobranca.complemento = KvDBEditComplCobr->text();
    c.cobranca.bairro = KvDBEditBairroCobr->text();
    // No chosen city is stored as 0 here, where the main address above uses null.
    c.cobranca.idCidade =
        dblCIDADE_SIS_COBR->currentIndex() >= 0 ? dblCIDADE_SIS_COBR->currentData().toInt() : 0;
    c.cobranca.uf = ComboBoxUFCobr->currentText();
}

// Records the user's first change to the billing address; later ones find the state already set
// and return. A loaded row, say with key 15, becomes Alterada, while an address without a key (0)
// becomes Inserida.
void TFormCadClientes::marcaCobrancaAlterada()
{
    if (m_carregando || CDSCLIENTE.estadoCobranca != EstadoLinhaCliente::Inalterada)
        return;
    CDSCLIENTE.estadoCobranca =
        CDSCLIENTE.cobranca.idEndCmpl > 0 ? EstadoLinhaCliente::Alterada : EstadoLinhaCliente::Inserida;
    // Typing alone makes the row exist for the form, so it can be removed before it was ever
    // saved.
    BitBtnEnderecoCobr_Excluir->setEnabled(true);
}

// Chooses between the company and the person layout by the digits in the document: exactly 14, as
// in "00.000.000/0000-00", means a company, and any other count, an empty document included, a
// person. The state EX alters both.
void TFormCadClientes::AjustaTelaTipoPessoa()
{
    const bool exterior = ComboBoxUF->currentText() == QLatin1String("EX");
    LabelIdEstrangeiro->setVisible(exterior);
    KvDBEditID_ESTRANG->setVisible(exterior);
    if (shared::ApenasNumeros(EditCNPJ->text()).size() == 14) {
        // The casts give the braces a single element type; a list of mixed label, edit and button
        // pointers could not be deduced.
        for (QWidget *w : {static_cast<QWidget *>(LabelIE), static_cast<QWidget *>(KvDBEditIE),
                           static_cast<QWidget *>(rbContribuinte), static_cast<QWidget *>(rbIsento),
                           static_cast<QWidget *>(rbNaoContribuinte), static_cast<QWidget *>(PanelPJ)})
            w->setVisible(true);
        LabelRG->setVisible(false);
        KvDBEditRG->setVisible(false);
        PanelPF->setVisible(false);
        KvDBEditNome_Fanta->setEnabled(true);
        LabelNome->setText(QStringLiteral("Razão Social:"));
    } else {
        // For a foreign customer without 14 digits the company and person controls keep the
        // visibility they had; just the name's caption and the trade name are set.
        if (!exterior) {
            for (QWidget *w : {static_cast<QWidget *>(LabelIE), static_cast<QWidget *>(KvDBEditIE),
                               static_cast<QWidget *>(rbContribuinte), static_cast<QWidget *>(rbIsento),
                               static_cast<QWidget *>(rbNaoContribuinte), static_cast<QWidget *>(PanelPJ)})
                w->setVisible(false);
            LabelRG->setVisible(true);
            KvDBEditRG->setVisible(true);
            PanelPF->setVisible(true);
        }
        LabelNome->setText(QStringLiteral("Nome:"));
        KvDBEditNome_Fanta->setEnabled(false);
    }
    // Comes last because the company layout above shows this label again.
    if (exterior)
        LabelIE->setVisible(false);
}

// Hands the main buttons and the pages to the shared permission routine, with this form's module
// and the logged-in employee. Cancel is left out of the list, so the window can be closed whatever
// the employee may do.
void TFormCadClientes::AplicaPermissoesModulo()
{
    QList<QWidget *> controles{BitBtnOK,         BitBtnProximo,   BitBtnAnterior,
                               BitBtnFornecedor, BitBtnHistorico, PageControlClientes};
    shared::BloqueiaControlesSomenteConsulta(controles, formulario_clientes::kModuloClientes,
                                             shared::CodigoFuncionarioLogado);
}

} // namespace tavil::backoffice
