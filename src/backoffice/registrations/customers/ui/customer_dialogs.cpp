/*
 * Builds the customer form's smaller dialogs: a reference, a delivery address, a contact list, a
 * delivery-address picker and the credit limits per company. Constructors lay out the widgets and
 * give them object names, by which the validation helpers' failures point at the field to focus.
 * Checks, storage and limit changes are left to helper functions and to the objects m_contatos and
 * m_selecao, while the dialogs pass the typed text on and show what comes back. The reference and
 * address dialogs save through their base form's handler first, then accept. The credit window
 * reads its input fields once, when first shown, so the caller has to fill them before that.
 */
#include "backoffice/registrations/customers/ui/customer_dialogs.h"
#include "backoffice/registrations/customers/ui/customer_form.h"
#include "backoffice/registrations/customers/ui/customer_form_internal.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/registrations/customers/additional_address.h"
#include "backoffice/registrations/customers/leitura_cliente.h"
#include "backoffice/registrations/registry_lookups/lookup_settings.h"
#include "platform/db/query.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/finance/credit_figures.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/numbers.h"
#include "shared/routines/ui/control_helpers.h"
#include "shared/routines/ui/supervisor_dialogs.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::MessageKind;
using namespace formulario_clientes;

namespace {

// A limit of zero or less leaves Qt's own maximum length in force. The object name matters beyond
// styling, since findChild looks fields up by it after a failed check.
QLineEdit *linha(QWidget *dono, const char *nome, int limite)
{
    auto *e = nomeado(new QLineEdit(dono), nome);
    if (limite > 0)
        e->setMaxLength(limite);
    return e;
}

// Anything but an explicit Yes counts as a refusal. With naoPadrao the second button, No, is the
// default, so a hasty Enter refuses.
bool perguntaSimNao(const QString &texto, const QString &titulo, bool naoPadrao)
{
    int flags = platform::MbYesNo | platform::MbIconQuestion;
    if (naoPadrao)
        flags |= platform::MbDefButton2;
    return shared::CaixaMensagem(texto, titulo, flags) == platform::AnswerYes;
}

void caixaAtencao(const QString &texto)
{
    shared::CaixaMensagem(texto, QStringLiteral("Atenção"), platform::MbOk | platform::MbIconInformation);
}

QString textoValor(Currency valor)
{
    return shared::FormataMoeda(false, valor);
}

} // namespace

// ---------------------------------------------------------------- references

TFCadclientesReferencia::TFCadclientesReferencia(QWidget *parent) : shared::TFPadraoFormGeral(parent)
{
    setObjectName(QStringLiteral("FCadclientesReferencia"));
    setWindowTitle(QStringLiteral("Referências do cliente"));
    btnCancelar->show();
    auto *form = new QFormLayout(Conteudo());
    maskEditNome = linha(this, "maskEditNome", 40);
    MaskEditDDD = linha(this, "MaskEditDDD", 2);
    // The mask takes digits only, and text() leaves out the blanks, so a half-typed code has
    // length 1 and only a complete one reaches the 2 that eventFilter tests for.
    MaskEditDDD->setInputMask(QStringLiteral("99;_"));
    MaskEditFone = linha(this, "MaskEditFone", 13);
    form->addRow(QStringLiteral("Nome"), maskEditNome);
    form->addRow(QStringLiteral("DDD"), MaskEditDDD);
    form->addRow(QStringLiteral("Fone"), MaskEditFone);
    MaskEditDDD->installEventFilter(this);
    // Formats the phone when the field is left or Enter is pressed, not while typing. A blank
    // phone is left untouched.
    connect(MaskEditFone, &QLineEdit::editingFinished, this, [this] {
        if (!MaskEditFone->text().trimmed().isEmpty())
            MaskEditFone->setText(shared::FormataTelefoneExibicao(MaskEditFone->text()));
    });
}

// Releasing any key but Enter, Tab and Shift in a full area code moves on to the phone.
bool TFCadclientesReferencia::eventFilter(QObject *watched, QEvent *event)
{
    // The release is used rather than the press because by then the field already holds the typed
    // digit. With "1" in the field the focus stays; once it reads "11" it moves on.
    if (watched == MaskEditDDD && event->type() == QEvent::KeyRelease) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        // These keys can be released here just after they brought the focus into the field.
        // Without the exception, tabbing onto a code that is already full would throw the focus
        // straight on to the phone and the code could not be reached for correction.
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Shift:
            break;
        default:
            if (MaskEditDDD->text().trimmed().size() == 2)
                shared::FocaControle(MaskEditFone);
        }
    }
    // The event is passed on in every case, so the base form's handling of the area code's keys
    // still takes place.
    return shared::TFPadraoFormGeral::eventFilter(watched, event);
}

// The base handler runs first so that hiding the status bar and focusing the name have the last
// word over whatever it sets up.
void TFCadclientesReferencia::FormShow()
{
    shared::TFPadraoFormGeral::FormShow();
    StatusBar1->hide();
    maskEditNome->setFocus();
}

// Adds no check of its own: after the base handler the dialog closes as accepted, also with empty
// fields.
void TFCadclientesReferencia::btngravarClick()
{
    shared::TFPadraoFormGeral::btngravarClick();
    accept();
}

// ---------------------------------------------------------------- additional address

TfrmCadEndCompl::TfrmCadEndCompl(platform::db::Connection &conexao, QWidget *parent)
    : shared::TFPadraoFormGeral(parent, &conexao), m_conexao(conexao)
{
    setObjectName(QStringLiteral("frmCadEndCompl"));
    setWindowTitle(QStringLiteral("Cadastro Endereço Entrega"));
    btnCancelar->show();
    auto *form = new QFormLayout(Conteudo());
    edCEP = linha(this, "edCEP", 9);
    btnBuscaCep = nomeado(new QPushButton(QStringLiteral("..."), this), "btnBuscaCep");
    btnBuscaCep->setToolTip(QStringLiteral("Procurar pelo CEP no site dos correios"));
    btnBuscaCep->setFocusPolicy(Qt::NoFocus); // pressed with the mouse: the CEP goes on to the street type
    auto *cep = new QHBoxLayout;
    cep->addWidget(edCEP);
    cep->addWidget(btnBuscaCep);
    cbTipo = nomeado(new QComboBox(this), "cbTipo");
    cbTipo->addItems(TiposLogradouro());
    edLogr = linha(this, "edLogr", 40);
    edNumero = linha(this, "edNumero", 5);
    edComp = linha(this, "edComp", 30);
    edBairro = linha(this, "edBairro", 35);
    cbUF = nomeado(new QComboBox(this), "cbUF");
    // The blank first entry lets the user take the state back; cbMunEnter then empties the city
    // list.
    cbUF->addItem(QString());
    cbUF->addItems(SiglasUF());
    cbMun = nomeado(new QComboBox(this), "cbMun");
    form->addRow(QStringLiteral("CEP"), cep);
    form->addRow(QStringLiteral("Tipo"), cbTipo);
    form->addRow(QStringLiteral("Logradouro"), edLogr);
    form->addRow(QStringLiteral("Número"), edNumero);
    form->addRow(QStringLiteral("Complemento"), edComp);
    form->addRow(QStringLiteral("Bairro"), edBairro);
    form->addRow(QStringLiteral("UF"), cbUF);
    form->addRow(QStringLiteral("Município"), cbMun);
    // textEdited reports only the user's typing, so the setText below does not call this handler
    // again. The old dash is dropped before the mask puts it back: "01310-100" is reduced to
    // "01310100" and then masked afresh.
    connect(edCEP, &QLineEdit::textEdited, this, [this](const QString &texto) {
        QString digitos;
        for (QChar c : texto)
            if (c.isDigit() || c == QLatin1Char('-'))
                digitos += c;
        edCEP->setText(FormataComMascara(digitos.remove(QLatin1Char('-')), QStringLiteral("99999-999")));
        // The cursor goes to the end after every edit, also when a digit in the middle was
        // corrected.
        edCEP->end(false);
    });
    connect(edCEP, &QLineEdit::editingFinished, this, &TfrmCadEndCompl::edCEPExit);
    // activated comes only from a choice made by the user. Code that sets the state itself, such
    // as edCEPExit and MostraEndereco, has to refresh the cities by an explicit call.
    connect(cbUF, &QComboBox::activated, this, [this] { cbUFExit(); });
    connect(btnBuscaCep, &QPushButton::clicked, this, [] { shared::AbreURL(PaginaBuscaCEP(), false); });
}

// Refills the city list for the current state and keeps the chosen city by name. If the new state
// has no city of exactly that name, findText gives -1 and the box shows no selection. Without a
// state both the box and m_cidades stay empty.
void TfrmCadEndCompl::cbMunEnter()
{
    // Has to be read before clear(), which wipes the current text.
    const QString escolhido = cbMun->currentText();
    cbMun->clear();
    m_cidades.clear();
    if (cbUF->currentText().isEmpty())
        return;
    m_cidades = MunicipiosDaUF(m_conexao, cbUF->currentText());
    for (const auto &[id, nome] : m_cidades)
        cbMun->addItem(nome, id);
    cbMun->setCurrentIndex(cbMun->findText(escolhido));
}

// Derives the state from the CEP. An empty CEP, or one for which no state is found, leaves the
// state and city as they are.
void TfrmCadEndCompl::edCEPExit()
{
    const QString cep = edCEP->text();
    // The literal is the mask without digits: five spaces, the dash, three spaces. Trimming it
    // leaves "-", which is not empty, so it needs its own test.
    if (cep.trimmed().isEmpty() || cep == QLatin1String("     -   "))
        return;
    const QString uf = shared::UfDoCep(cep);
    if (uf.isEmpty())
        return;
    cbUF->setCurrentIndex(cbUF->findText(uf));
    cbUFExit();
}

// The notice about a state that does not suit the CEP only informs: the chosen state is kept and
// its cities are loaded all the same.
void TfrmCadEndCompl::cbUFExit()
{
    const QString aviso = AvisoEstadoDoCep(edCEP->text(), cbUF->currentText());
    if (!aviso.isEmpty())
        shared::MostraMensagem(aviso, MessageKind::Information);
    cbMunEnter();
}

// Fills the fields from an existing address. The order counts: the state first, then its cities,
// and only then the city, which could not be found in a list not yet loaded. cbMunEnter is called
// directly rather than through cbUFExit, so opening an address does not bring up the CEP notice.
void TfrmCadEndCompl::MostraEndereco(const shared::TEnderecoComplementar &e)
{
    edCEP->setText(e.cep);
    edNumero->setText(e.numero);
    edLogr->setText(e.logradouro);
    edBairro->setText(e.bairro);
    cbUF->setCurrentIndex(cbUF->findText(e.uf));
    cbMunEnter();
    cbMun->setCurrentIndex(cbMun->findText(e.cidade));
    // The id comes from the record, not from the list, and stays until btngravarClick looks it up
    // again.
    id_cidade = QString::number(e.idCidade);
    edComp->setText(e.complemento);
    cbTipo->setCurrentIndex(cbTipo->findText(e.tipo));
}

// Takes the city's name from the box but its id from id_cidade, which picking another city does
// not update. The two agree after a successful btngravarClick, so read the address once the dialog
// was accepted. An empty id_cidade becomes 0.
shared::TEnderecoComplementar TfrmCadEndCompl::Endereco(int idEndCmpl) const
{
    return {idEndCmpl,          2,
            edCEP->text(),      cbTipo->currentText(),
            edLogr->text(),     edNumero->text(),
            edBairro->text(),   edComp->text(),
            id_cidade.toInt(),  cbMun->currentText(),
            cbUF->currentText()};
}

void TfrmCadEndCompl::btngravarClick()
{
    shared::TFPadraoFormGeral::btngravarClick();
    // A failed check leaves the dialog open with the text intact. The failure itself says whether
    // it is shown as a message box or as an ordinary message, and names the field to correct.
    if (auto falha = ValidaEnderecoComplementar(edCEP->text(), edLogr->text(), cbMun->currentText())) {
        if (falha->caixaMensagem)
            caixaAtencao(falha->mensagem);
        else
            shared::MostraMensagem(falha->mensagem, MessageKind::Information);
        // foco is an object name given in the constructor. If no child bears it the focus simply
        // stays where it is.
        if (auto *w = findChild<QWidget *>(falha->foco))
            w->setFocus();
        return;
    }
    // Cleared first, so that a city absent from m_cidades gives id 0 in Endereco instead of
    // keeping the previous city's id. The search goes by name and the first match wins.
    id_cidade.clear();
    for (const auto &[id, nome] : m_cidades)
        if (nome == cbMun->currentText()) {
            id_cidade = QString::number(id);
            break;
        }
    accept();
}

// ---------------------------------------------------------------- other contacts

TfmOutrosContatos *TfmOutrosContatos::CreateOutrosContatosCliente(QWidget *owner,
                                                                  platform::db::Connection &conexao,
                                                                  int idCliente)
{
    // The owner kind is told by which id is filled: the customer here with supplier 0, the reverse
    // in the supplier variant. The dialog belongs to the owner widget through Qt's parent link;
    // with a null owner the caller must delete it.
    return new TfmOutrosContatos(owner, conexao, idCliente, 0);
}

TfmOutrosContatos *TfmOutrosContatos::CreateOutrosContatosFornecedor(QWidget *owner,
                                                                     platform::db::Connection &conexao,
                                                                     int idFornecedor)
{
    return new TfmOutrosContatos(owner, conexao, 0, idFornecedor);
}

TfmOutrosContatos::TfmOutrosContatos(QWidget *owner, platform::db::Connection &conexao, int idCliente,
                                     int idFornecedor)
    : QDialog(owner), m_contatos(conexao, idCliente, idFornecedor)
{
    setObjectName(QStringLiteral("fmOutrosContatos"));
    setWindowTitle(m_contatos.titulo());
    auto *layout = new QVBoxLayout(this);
    grdContatos = grade(this, "grdContatos",
                        {QStringLiteral("Nome"), QStringLiteral("Telefone"), QStringLiteral("E-mail")});
    grdContatos->setColumnWidth(0, 120);
    grdContatos->setColumnWidth(1, 120);
    grdContatos->setColumnWidth(2, 160);
    layout->addWidget(grdContatos);
    auto *lista = new QHBoxLayout;
    btnIncluir = nomeado(new QPushButton(QStringLiteral("Incluir"), this), "btnIncluir");
    btnAlterar = nomeado(new QPushButton(QStringLiteral("Alterar"), this), "btnAlterar");
    btnExcluir = nomeado(new QPushButton(QStringLiteral("Excluir"), this), "btnExcluir");
    lista->addWidget(btnIncluir);
    lista->addWidget(btnAlterar);
    lista->addWidget(btnExcluir);
    layout->addLayout(lista);
    pnlEdicao = nomeado(new QWidget(this), "pnlEdicao");
    auto *form = new QFormLayout(pnlEdicao);
    edtNome = linha(pnlEdicao, "edtNome", 60);
    edtTelefone = linha(pnlEdicao, "edtTelefone", 20);
    edtEmail = linha(pnlEdicao, "edtEmail", 100);
    form->addRow(QStringLiteral("Nome"), edtNome);
    form->addRow(QStringLiteral("Telefone"), edtTelefone);
    form->addRow(QStringLiteral("E-mail"), edtEmail);
    auto *edicao = botoesOkCancelar(pnlEdicao, "btnOK", btnOK, btnCancelar);
    form->addRow(edicao);
    layout->addWidget(pnlEdicao);
    connect(btnIncluir, &QPushButton::clicked, this, &TfmOutrosContatos::btnIncluirClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TfmOutrosContatos::btnAlterarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfmOutrosContatos::btnExcluirClick);
    connect(btnOK, &QPushButton::clicked, this, &TfmOutrosContatos::btnOKClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfmOutrosContatos::btnCancelarClick);
    // The list may be empty, and Alterar is then disabled; the double click follows the same rule.
    connect(grdContatos, &QTableWidget::cellDoubleClicked, this, [this] {
        if (!m_lista.empty())
            btnAlterarClick();
    });
    // Comes last because it fills the grid and sets the state of buttons and fields that must
    // already exist.
    recarrega();
}

// Reads the contacts again and redraws the grid. Row i always shows m_lista[i]; btnAlterarClick
// and btnExcluirClick index the list by grid row and depend on that, so sorting the grid alone
// would make them act on the wrong contact. The selection returns to the first row.
void TfmOutrosContatos::recarrega()
{
    m_lista = m_contatos.lista();
    grdContatos->setRowCount(int(m_lista.size()));
    for (int i = 0; i < int(m_lista.size()); ++i)
        poeLinha(grdContatos, i, {m_lista[i].nome, m_lista[i].fone, m_lista[i].email});
    if (!m_lista.empty())
        grdContatos->selectRow(0);
    ajustaEstado();
}

// Turns m_editando and the list's size into what is visible and enabled, so call it after changing
// either. During an edit the grid is locked, which keeps the selection from moving under the open
// fields, and the window grows from 260 to 390 to make room for the panel.
void TfmOutrosContatos::ajustaEstado()
{
    pnlEdicao->setVisible(m_editando);
    grdContatos->setEnabled(!m_editando);
    btnIncluir->setEnabled(!m_editando);
    btnAlterar->setEnabled(!m_editando && !m_lista.empty());
    btnExcluir->setEnabled(!m_editando && !m_lista.empty());
    resize(width(), m_editando ? 390 : 260);
    if (m_editando)
        edtNome->setFocus();
    else
        grdContatos->setFocus();
}

// Enter moves to the next field; on a button it presses the button.
void TfmOutrosContatos::keyPressEvent(QKeyEvent *event)
{
    // Kept from QDialog, which would otherwise answer Enter in a field by pressing its default
    // button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !qobject_cast<QPushButton *>(focusWidget())) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfmOutrosContatos::btnIncluirClick()
{
    edtNome->clear();
    edtTelefone->clear();
    edtEmail->clear();
    // Id 0 marks a contact that is not in the list yet; btnOKClick hands it on to grava.
    m_idEditado = 0;
    m_editando = true;
    ajustaEstado();
}

void TfmOutrosContatos::btnAlterarClick()
{
    const int linhaAtual = grdContatos->currentRow();
    // currentRow is -1 when no cell is current, so the index is checked before it reaches m_lista.
    if (linhaAtual < 0 || linhaAtual >= int(m_lista.size()))
        return;
    const TOutroContato &c = m_lista[linhaAtual];
    edtNome->setText(c.nome);
    edtTelefone->setText(c.fone);
    edtEmail->setText(c.email);
    m_idEditado = c.id;
    m_editando = true;
    ajustaEstado();
}

void TfmOutrosContatos::btnExcluirClick()
{
    const int linhaAtual = grdContatos->currentRow();
    if (linhaAtual < 0 || linhaAtual >= int(m_lista.size()))
        return;
    if (!perguntaSimNao(QStringLiteral("Tem certeza que deseja excluir o contato?"),
                        QStringLiteral("Atenção"), false))
        return;
    // The id is taken from the list before recarrega replaces it.
    m_contatos.exclui(m_lista[linhaAtual].id);
    recarrega();
}

void TfmOutrosContatos::btnOKClick()
{
    // On a failure the panel stays open with the typed text and the focus goes to the field at
    // fault.
    if (auto falha = ValidaOutroContato(edtNome->text(), edtTelefone->text(), edtEmail->text())) {
        shared::MostraMensagem(falha->mensagem, MessageKind::Information);
        if (auto *w = findChild<QWidget *>(falha->foco))
            w->setFocus();
        return;
    }
    m_contatos.grava({m_idEditado, edtNome->text(), edtTelefone->text(), edtEmail->text()});
    // Has to be reset before recarrega, whose ajustaEstado would otherwise keep the panel open.
    m_editando = false;
    recarrega();
}

// Nothing is read again, as nothing was stored. The abandoned text stays in the hidden fields
// until Incluir clears it or Alterar overwrites it.
void TfmOutrosContatos::btnCancelarClick()
{
    m_editando = false;
    ajustaEstado();
}

// ---------------------------------------------------------------- delivery-address picker

TfmSelecaoEnderecoEntrega::TfmSelecaoEnderecoEntrega(QWidget *AOwner, bool ASilentMode,
                                                     platform::db::Connection &AConnection, int AIdCliente)
    : QDialog(AOwner), m_selecao(AConnection, ASilentMode, AIdCliente)
{
    setObjectName(QStringLiteral("fmSelecaoEnderecoEntrega"));
    setWindowTitle(QStringLiteral("Selecione o endereço de entrega"));
    auto *layout = new QVBoxLayout(this);
    grdEnderecos = grade(this, "grdEnderecos",
                         {QStringLiteral("CEP"), QStringLiteral("Número"), QStringLiteral("Logradouro"),
                          QStringLiteral("Bairro"), QStringLiteral("Cidade"), QStringLiteral("UF"),
                          QStringLiteral("Complemento")});
    const auto &lista = m_selecao.enderecos();
    grdEnderecos->setRowCount(int(lista.size()));
    for (int i = 0; i < int(lista.size()); ++i)
        poeLinha(grdEnderecos, i,
                 {lista[i].CEP, lista[i].Numero, lista[i].Logradouro, lista[i].Bairro, lista[i].Cidade,
                  lista[i].UF, lista[i].Complemento});
    if (!lista.empty())
        grdEnderecos->selectRow(0);
    layout->addWidget(grdEnderecos);
    auto *botoes = botoesOkCancelar(this, "btnOK", btnOK, btnCancelar);
    layout->addLayout(botoes);
    resize(640, 260);
    // Connected after the first row was selected, so setAtual runs only from the next change of
    // row on. Until then the choice is the one m_selecao started with.
    connect(grdEnderecos, &QTableWidget::currentCellChanged, this,
            [this](int linha) { m_selecao.setAtual(linha); });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        // The outcome is recorded besides closing the dialog, because Executa goes by ModalResult
        // and ignores what exec returns.
        m_selecao.setModalResult(TSelecaoEnderecoEntrega::mrOk);
        accept();
    });
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        m_selecao.setModalResult(TSelecaoEnderecoEntrega::mrCancel);
        reject();
    });
}

void TfmSelecaoEnderecoEntrega::keyPressEvent(QKeyEvent *event)
{
    // Enter takes the current address. Going through click() records the result just as the mouse
    // does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        btnOK->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Shows the window only while no result is recorded, so a choice already settled is answered
// without a dialog. True needs both OK and an address id other than 0; leaving with Escape records
// nothing and gives false.
bool TfmSelecaoEnderecoEntrega::Executa()
{
    if (ModalResult() == TSelecaoEnderecoEntrega::mrNenhum)
        exec();
    return ModalResult() == TSelecaoEnderecoEntrega::mrOk && Id_Endereco() != 0;
}

// ---------------------------------------------------------------- credit limit per company

namespace {

// Lets PadronizaLimiteCredito ask, inform and show progress through an interface, while this class
// supplies the message boxes and the wait popup.
class InteracaoLimiteJanela : public shared::TInteracaoLimite
{
public:
    bool pergunta(const QString &texto, const QString &titulo, bool naoPadrao) override
    {
        return perguntaSimNao(texto, titulo, naoPadrao);
    }
    bool senhaSupervisor() override { return shared::SolicitaSenhaSupervisor(QString(), true, true); }
    void informa(const QString &texto) override { shared::MostraMensagem(texto, MessageKind::Information); }
    void aguarde(const QString &texto) override
    {
        // An empty text is the signal to close the wait popup; any other text shows it.
        if (texto.isEmpty())
            shared::FechaAguarde();
        else
            shared::uFuncoesKv::MostraAguarde(0, texto, false, true);
    }
};

} // namespace

TFormLimiteCredito::TFormLimiteCredito(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormLimiteCredito"));
    setWindowTitle(QStringLiteral("Limite de Crédito"));
    relay = shared::ConfiguracaoRelayInstalacao();
    auto *layout = new QVBoxLayout(this);
    lblCliente = nomeado(new QLabel(this), "lblCliente");
    layout->addWidget(lblCliente);
    grdEmpresas = grade(
        this, "grdEmpresas",
        {QStringLiteral("Empresa"), QStringLiteral("Limite Cadastrado"), QStringLiteral("Limite em Uso")});
    grdEmpresas->setColumnWidth(0, 225);
    layout->addWidget(grdEmpresas);
    auto *totais = new QFormLayout;
    lblTotalUso = nomeado(new QLabel(this), "lblTotalUso");
    lblCaptionValorCompra = new QLabel(QStringLiteral("Valor dessa compra:"), this);
    lblValorCompra = nomeado(new QLabel(this), "lblValorCompra");
    lblCaptionDisponivel =
        nomeado(new QLabel(QStringLiteral("*Limite total disponível:"), this), "lblCaptionDisponivel");
    lblDisponivel = nomeado(new QLabel(this), "lblDisponivel");
    totais->addRow(QStringLiteral("Limite total em uso:"), lblTotalUso);
    totais->addRow(lblCaptionValorCompra, lblValorCompra);
    totais->addRow(lblCaptionDisponivel, lblDisponivel);
    layout->addLayout(totais);
    lblNota = nomeado(
        new QLabel(QStringLiteral("* Limite total disponível com base no valor do limite cadastrado na "
                                  "empresa local"),
                   this),
        "lblNota");
    layout->addWidget(lblNota);
    auto *novo = new QHBoxLayout;
    edtNovoLimite = linha(this, "edtNovoLimite", 20);
    btnPadronizar = nomeado(new QPushButton(QStringLiteral("Padronizar"), this), "btnPadronizar");
    novo->addWidget(new QLabel(QStringLiteral("Novo limite:"), this));
    novo->addWidget(edtNovoLimite);
    novo->addWidget(btnPadronizar);
    layout->addLayout(novo);
    connect(btnPadronizar, &QPushButton::clicked, this, &TFormLimiteCredito::btnPadronizarClick);
    connect(edtNovoLimite, &QLineEdit::returnPressed, this, &TFormLimiteCredito::btnPadronizarClick);
    // Keeps digits and the decimal comma, so a pasted "1.500,00" becomes "1500,00" and a minus
    // sign is dropped. The text is written back only when something was removed, since setText
    // would move the cursor on every keystroke.
    connect(edtNovoLimite, &QLineEdit::textEdited, this, [this](const QString &t) {
        QString limpo;
        for (QChar c : t)
            if (c.isDigit() || c == QLatin1Char(','))
                limpo += c;
        if (limpo != t)
            edtNovoLimite->setText(limpo);
    });
}

void TFormLimiteCredito::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Qt sends a show event each time the window appears, also when it is restored after being
    // minimised. The flag keeps the figures from being loaded again.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

// Needs iID_Cliente, sCNPJ_CPF, Tag and, for a purchase, cValorNota. Loads the limits, fills one
// row per company and works out what remains. cTotalUso is kept for btnPadronizarClick.
void TFormLimiteCredito::FormShow()
{
    const TLimiteCliente cliente = TLeituraCliente(m_conexao).LimiteCredito(iID_Cliente);
    const Currency limite = cliente.limite;
    lblCliente->setText(sCNPJ_CPF + QStringLiteral(" - ") + cliente.nome);
    // Tag 0 means there is no purchase to weigh: its value is zeroed so that it cannot enter the
    // sum below, and its row is hidden.
    if (Tag == 0) {
        cValorNota = Currency();
        lblCaptionValorCompra->hide();
        lblValorCompra->hide();
    }
    const QString local = shared::NomeEmitente(&m_conexao, true);
    // The amount in use is derived from what is still available: a limit of 1000 with 400
    // available gives 600 in use.
    cTotalUso = limite - shared::LimiteDisponivelCliente(iID_Cliente);
    grdEmpresas->setRowCount(0);
    auto adiciona = [this](const QStringList &valores) {
        const int r = grdEmpresas->rowCount();
        grdEmpresas->insertRow(r);
        poeLinha(grdEmpresas, r, valores);
    };
    adiciona({local + QStringLiteral(" (Local)"), textoValor(limite), textoValor(cTotalUso)});
    for (const shared::TLimiteEmpresa &e : shared::ListaLimitesEmpresas) {
        // When a company's query did not return OK, its reply text takes the place of the limit
        // and the last column stays blank.
        if (e.retorno == shared::kRetornoOK)
            adiciona({e.empresa, textoValor(e.limiteCad), textoValor(e.limiteUso)});
        else
            adiciona({e.empresa, e.retorno, QString()});
    }
    lblTotalUso->setText(shared::FormataMoeda(true, cTotalUso));
    lblValorCompra->setText(shared::FormataMoeda(true, cValorNota));
    // With a limit of 1000, 600 in use and a purchase of 500 the result is -100, shown below as
    // 100 in red under the "ultrapassado" caption. Exactly 0 still counts as available.
    const Currency disponivel = limite - cTotalUso - cValorNota;
    if (disponivel >= Currency()) {
        lblDisponivel->setText(shared::FormataMoeda(true, disponivel));
    } else {
        lblDisponivel->setText(shared::FormataMoeda(true, -disponivel));
        // The colours and captions of the exceeded case are not set back in the other branch,
        // which relies on showEvent running this only once per window.
        lblDisponivel->setStyleSheet(QStringLiteral("color: rgb(194, 32, 38)"));
        lblCaptionDisponivel->setStyleSheet(QStringLiteral("color: rgb(194, 32, 38)"));
        lblCaptionDisponivel->setText(QStringLiteral("Limite total ultrapassado:"));
        lblNota->setText(
            QStringLiteral("* Limite total ultrapassado com base no valor do limite cadastrado na empresa "
                           "local"));
    }
}

void TFormLimiteCredito::btnPadronizarClick()
{
    Currency novo;
    QString texto = edtNovoLimite->text().trimmed();
    // Brings the Brazilian notation into the form the parser gets: "1.500,00" loses its dot and
    // becomes "1500.00". The dots must go first, or the new decimal point would be removed with
    // them.
    texto.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    if (texto.isEmpty() || !Currency::tryParse(texto, &novo)) {
        shared::MostraMensagem(QStringLiteral("Valor inválido."), MessageKind::Information);
        return;
    }
    // Shows the amount as it was understood. setText does not emit textEdited, so the typing
    // filter leaves this text alone, and any dots in it are stripped again on the next press.
    edtNovoLimite->setText(textoValor(novo));
    InteracaoLimiteJanela interacao;
    const auto r =
        shared::PadronizaLimiteCredito(m_conexao, relay, {novo, cTotalUso, cValorNota, iID_Cliente, false},
                                       shared::ListaLimitesEmpresas, interacao);
    // Holds the outcome of the latest attempt only, unlike the flag below.
    cLimiteAlterar = r.limiteAlterar;
    // Accumulates over attempts: once the local limit was changed it stays true, even if a later
    // try in the same window changes nothing there.
    bAlterarBaseLocal = bAlterarBaseLocal || r.alterouBaseLocal;
    // Clearing the field for another try and closing the window are decided separately by the
    // result.
    if (r.limpaEdicao) {
        edtNovoLimite->clear();
        edtNovoLimite->setFocus();
    }
    if (r.fecha)
        accept();
}

} // namespace tavil::backoffice
