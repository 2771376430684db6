/*
 * Runs a grid-based registration in which each record ties an intermediary to a customer and to an
 * identification typed by the user. Leaving the customer field with new text starts a search into
 * cdsClientes; a single match, or the row picked in the drop-down, goes through EscolheCliente,
 * which copies name, id and document to the form and the open record. Confirming validates those
 * values, writes them with Gravar_Intermediador and reloads the list. m_idCliente, m_cpfCnpj and
 * the rows of cdsClientes describe the same choice, so they are reset and filled together, while
 * sOldNomeCliente holds the text already dealt with so that it is not searched again.
 */
#include "backoffice/documents/sale/ui/cad_intermediador.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "backoffice/documents/sale/rules/intermediador.h"
#include "backoffice/registrations/customers/ui/customer_form.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/field.h"
#include "platform/db/connection.h"
#include "platform/ui/kv_db_edit.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/references/referential_checks.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/control_helpers.h"
#include "shared/routines/ui/form_images.h"

namespace tavil::backoffice::sale {

using platform::MessageKind;
using platform::dataset::DataSetState;
using platform::dataset::GridColumn;

// --- the customers' drop-down ---------------------------------------------------------------------------

// --- the registration -------------------------------------------------------------------------------------

TFormCadIntermediador::TFormCadIntermediador(QWidget *parent, platform::db::Connection *conexao)
    : TFormPadraoCadastroGrid(parent, conexao), m_conexao(shared::ConexaoOuPrincipal(conexao))
{
    setObjectName(QStringLiteral("FormCadIntermediador"));
    setWindowTitle(QStringLiteral("Cadastro de Intermediador/Marketplace"));
    executaDialogo = [](QDialog &d) { return d.exec(); };
    cdsCadastro.addField(QStringLiteral("ID_CLIENTE"), platform::ftInteger);
    cdsCadastro.addField(QStringLiteral("IDENT_USUARIO"), platform::ftString,
                         sale_form::kTamanhoIdentUsuario);
    cdsCadastro.addField(QStringLiteral("NOME"), platform::ftString, 60);
    // DESCRICAO takes the same size as NOME because EscolheCliente writes the customer's name into
    // both.
    cdsCadastroDESCRICAO->setSize(60);

    // the record: the customer (with its drop-down and buttons) and the seller's identification
    LabelNome->hide();
    // The inherited description editor gives way to edtCliente; EscolheCliente fills DESCRICAO
    // from the chosen customer instead.
    KvDBEditDescricao->hide();
    // The cast is unchecked: it relies on the base class having given PanelFicha a QVBoxLayout.
    // The insert positions 2 to 5 below likewise depend on what the base has already placed there.
    auto *ficha = static_cast<QVBoxLayout *>(PanelFicha->layout());
    lblCliente = new QLabel(sale_form::kRotuloClienteIntermediador, PanelFicha);
    lblCliente->setObjectName(QStringLiteral("lblCliente"));
    lblCliente->setWordWrap(true);
    edtCliente = new QLineEdit(PanelFicha);
    // BitBtnOKFichaClick compares the object names of edtCliente and edtUsuario with the control
    // named in a refusal, so renaming either one stops the focus from going to it.
    edtCliente->setObjectName(QStringLiteral("edtCliente"));
    edtCliente->setMaxLength(60);
    lblCliente->setBuddy(edtCliente);
    BitBtnNovoCliente = new QPushButton(QStringLiteral("Novo cadastro"), PanelFicha);
    BitBtnNovoCliente->setObjectName(QStringLiteral("BitBtnNovoCliente"));
    // In a QDialog an auto-default button can be triggered by Enter, which here has to finish the
    // text of the customer field instead.
    BitBtnNovoCliente->setAutoDefault(false);
    btnClienteAlterar = new QPushButton(QStringLiteral("Alterar cadastro"), PanelFicha);
    btnClienteAlterar->setObjectName(QStringLiteral("btnClienteAlterar"));
    btnClienteAlterar->setAutoDefault(false);
    btnClienteAlterar->setEnabled(false);
    auto *linhaCliente = new QHBoxLayout;
    linhaCliente->addWidget(edtCliente, 1);
    linhaCliente->addWidget(BitBtnNovoCliente);
    linhaCliente->addWidget(btnClienteAlterar);
    lblUsuario = new QLabel(sale_form::kRotuloUsuarioIntermediador, PanelFicha);
    lblUsuario->setObjectName(QStringLiteral("lblUsuario"));
    lblUsuario->setWordWrap(true);
    edtUsuario = new QLineEdit(PanelFicha);
    edtUsuario->setObjectName(QStringLiteral("edtUsuario"));
    edtUsuario->setMaxLength(sale_form::kTamanhoIdentUsuario);
    lblUsuario->setBuddy(edtUsuario);
    ficha->insertWidget(2, lblCliente);
    ficha->insertLayout(3, linhaCliente);
    ficha->insertWidget(4, lblUsuario);
    ficha->insertWidget(5, edtUsuario);
    DBGridClientes = new TListaSuspensaClientes(cdsClientes, PanelFicha);
    DBGridClientes->aoEscolher = [this] { EscolheCliente(); };

    DBGridCadastro->setColumns(
        {{QStringLiteral("NOME"),
          sale_form::RotuloAte(sale_form::kRotuloClienteIntermediador, QStringLiteral("(")), 280},
         {QStringLiteral("IDENT_USUARIO"),
          sale_form::RotuloAte(sale_form::kRotuloUsuarioIntermediador, QStringLiteral("do vendedor")), 250}});

    // The filter takes the text at focus-in, which edtClienteExit needs to tell an edited name
    // from an untouched one. Setting the text from code does not emit editingFinished, so filling
    // the field never starts a search by itself.
    edtCliente->installEventFilter(this);
    connect(edtCliente, &QLineEdit::editingFinished, this, &TFormCadIntermediador::edtClienteExit);
    connect(BitBtnNovoCliente, &QPushButton::clicked, this, &TFormCadIntermediador::BitBtnNovoClienteClick);
    connect(btnClienteAlterar, &QPushButton::clicked, this, &TFormCadIntermediador::btnClienteAlterarClick);
}

TFormCadIntermediador::~TFormCadIntermediador() = default;

void TFormCadIntermediador::FormCreate()
{
    TFormPadraoCadastroGrid::FormCreate();
    stabela_principal = QStringLiteral("TB_INTERMED_MKTPLACE");
    scampo_chave = QStringLiteral("ID_INTERMED");
    FWidth = 640;
    FHeightVisualizacao = 260;
    FHeightEdicao = 420;
}

void TFormCadIntermediador::FormShow()
{
    TFormPadraoCadastroGrid::FormShow();
    shared::CopiaGlifos({{btnClienteAlterar, QStringLiteral("BitBtnAlterar")},
                         {BitBtnNovoCliente, QStringLiteral("BitBtnIncluir")}});
    // The list is opened after the base has shown the form, and the buttons are then set according
    // to whether a record is being edited.
    CarregaLista();
    HabilitaBotoesCadastro(!Editando());
}

void TFormCadIntermediador::CarregaLista()
{
    // The dataset is closed to take the command again and read fresh rows. The current row is not
    // kept, which is why the confirmation locates its record afterwards.
    cdsCadastro.close();
    cdsCadastro.setCommandText(sale_form::SqlCadastroIntermediadores());
    cdsCadastro.open();
}

// Empties the typed texts and the choice of customer without touching cdsCadastro, so the caller
// can still read the current record after it.
void TFormCadIntermediador::LimpaFicha()
{
    DBGridClientes->hide();
    btnClienteAlterar->setEnabled(false);
    if (cdsClientes.active())
        cdsClientes.close();
    edtCliente->clear();
    edtUsuario->clear();
    sOldNomeCliente.clear();
    m_idCliente = 0;
    m_cpfCnpj.clear();
}

void TFormCadIntermediador::BitBtnIncluirClick()
{
    TFormPadraoCadastroGrid::BitBtnIncluirClick();
    LimpaFicha();
    shared::FocaControle(edtCliente);
}

void TFormCadIntermediador::DBGridCadastroDblClick()
{
    if (cdsCadastro.isEmpty())
        return;
    TFormPadraoCadastroGrid::DBGridCadastroDblClick();
    // The previous record's customer is dropped before this one is loaded. If the load brings no
    // row, the name stays blank, m_idCliente stays 0 and the change button stays disabled.
    LimpaFicha();
    const int idCliente = cdsCadastro.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger();
    if (idCliente > 0) {
        sale_form::CarregaClienteIntermediador(m_conexao, cdsClientes, idCliente);
        if (!cdsClientes.isEmpty()) {
            edtCliente->setText(cdsClientes.fieldByName(QStringLiteral("NOME")).asString());
            m_idCliente = idCliente;
            m_cpfCnpj = cdsClientes.fieldByName(QStringLiteral("CPF_CNPJ")).asString();
            btnClienteAlterar->setEnabled(true);
        }
    }
    edtUsuario->setText(cdsCadastro.fieldByName(QStringLiteral("IDENT_USUARIO")).asString());
    // The loaded name counts as already handled, so leaving the field unchanged does not search
    // again and replace the recorded customer.
    sOldNomeCliente = edtCliente->text();
    shared::FocaControle(edtCliente);
}

bool TFormCadIntermediador::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edtCliente && evento->type() == QEvent::FocusIn)
        sOldNomeCliente = edtCliente->text();
    return TFormPadraoCadastroGrid::eventFilter(objeto, evento);
}

void TFormCadIntermediador::edtClienteExit()
{
    const QString texto = edtCliente->text();
    // editingFinished comes on Enter and again on losing focus; since the search stores its text
    // in sOldNomeCliente, the second signal ends here. A blank field is not searched either:
    // ClienteEscolhido treats it as no customer.
    if (!Editando() || texto.trimmed().isEmpty() || texto == sOldNomeCliente)
        return;
    // The search may write NOME into the record, so it starts only while that record is open for
    // editing or insertion.
    if (cdsCadastro.state() != DataSetState::Edit && cdsCadastro.state() != DataSetState::Insert)
        return;
    BuscaClienteIntermediador();
}

void TFormCadIntermediador::BuscaClienteIntermediador()
{
    DBGridClientes->hide();
    btnClienteAlterar->setEnabled(false);
    if (cdsClientes.active())
        cdsClientes.close();
    // The former choice is dropped before searching, so only EscolheCliente can set a new one. If
    // "MER" finds two customers and none is picked, the id remains 0 even though the name field
    // has text.
    m_idCliente = 0;
    m_cpfCnpj.clear();
    sOldNomeCliente = edtCliente->text();
    sale_form::BuscaClienteIntermediador(m_conexao, cdsClientes, edtCliente->text());
    if (cdsClientes.isEmpty()) {
        cdsCadastro.fieldByName(QStringLiteral("NOME")).setAsString(QString());
        return;
    }
    // One match is taken at once, without the drop-down; two or more wait for the user to pick,
    // which calls EscolheCliente through aoEscolher.
    if (cdsClientes.recordCount() == 1) {
        EscolheCliente();
        return;
    }
    DBGridClientes->Posiciona(edtCliente, edtUsuario, 0);
    DBGridClientes->show();
    DBGridClientes->raise();
    DBGridClientes->setFocus();
}

void TFormCadIntermediador::EscolheCliente()
{
    if (!cdsClientes.active() || cdsClientes.isEmpty())
        return;
    const QString nome = cdsClientes.fieldByName(QStringLiteral("NOME")).asString();
    m_idCliente = cdsClientes.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger();
    m_cpfCnpj = cdsClientes.fieldByName(QStringLiteral("CPF_CNPJ")).asString();
    edtCliente->setText(nome);
    // The full name replaces what was typed and is remembered, so typing "MER" and getting a
    // longer name does not cause another search on the next exit.
    sOldNomeCliente = nome;
    // Outside editing or insertion only the form's own fields and variables change; the record is
    // left alone.
    if (cdsCadastro.state() == DataSetState::Edit || cdsCadastro.state() == DataSetState::Insert) {
        cdsCadastro.fieldByName(QStringLiteral("NOME")).setAsString(nome);
        cdsCadastroDESCRICAO->setAsString(nome);
        cdsCadastro.fieldByName(QStringLiteral("ID_CLIENTE")).setAsInteger(m_idCliente);
    }
    btnClienteAlterar->setEnabled(true);
    DBGridClientes->hide();
    shared::FocaControle(edtUsuario);
}

int TFormCadIntermediador::ClienteEscolhido() const
{
    // a customer of a drop-down left open is not chosen
    if (edtCliente->text().trimmed().isEmpty() || !cdsClientes.active() || cdsClientes.isEmpty())
        return 0;
    // This is still 0 when a search found several customers and none was picked.
    return m_idCliente;
}

void TFormCadIntermediador::BitBtnOKFichaClick()
{
    // The state is read before the base handles the confirmation. A new record goes with id 0, an
    // existing one with its CODIGO.
    const bool inserindo = cdsCadastro.state() == DataSetState::Insert;
    sale_form::TRegistroIntermediador r;
    r.idIntermed = inserindo ? 0 : int(cdsCadastroCODIGO->asInteger());
    r.idCliente = ClienteEscolhido();
    r.textoCliente = edtCliente->text();
    r.cpfCnpj = m_cpfCnpj;
    r.identUsuario = edtUsuario->text();
    // Validation comes before the base's confirmation, so a refusal leaves the record open with
    // the typed values and, when it names one of the two editors, puts the focus there.
    if (const sale_form::TRecusaIntermediador recusa = sale_form::ValidaRegistroIntermediador(m_conexao, r)) {
        shared::MostraMensagem(recusa.mensagem,
                               recusa.aviso ? MessageKind::Warning : MessageKind::Information);
        if (recusa.controle == edtCliente->objectName())
            shared::FocaControle(edtCliente);
        else if (recusa.controle == edtUsuario->objectName())
            shared::FocaControle(edtUsuario);
        return;
    }
    TFormPadraoCadastroGrid::BitBtnOKFichaClick();
    const int id = sale_form::Gravar_Intermediador(m_conexao, r.idIntermed, r.idCliente, r.identUsuario);
    // Gravar_Intermediador has done the writing, so the dataset's pending changes are discarded
    // and the list is read again. The id it returned then finds the row, for a new record as well.
    cdsCadastro.cancelUpdates();
    CarregaLista();
    cdsCadastro.locate(QStringLiteral("CODIGO"), id);
    HabilitaBotoesCadastro(true);
}

void TFormCadIntermediador::BitBtnExcluirClick()
{
    // An intermediary referred to by ID_INTERMED in TB_NFVENDA is not deleted: the base's deletion
    // is not reached. With an empty list there is no code to look up, and the click goes straight
    // to the base.
    if (!cdsCadastro.isEmpty() &&
        shared::TemLancamentos(QStringLiteral("TB_NFVENDA"), QStringLiteral("NF saída"),
                               QStringLiteral("ID_INTERMED"), QString::number(cdsCadastroCODIGO->asInteger()),
                               true))
        return;
    TFormPadraoCadastroGrid::BitBtnExcluirClick();
}

void TFormCadIntermediador::BitBtnNovoClienteClick()
{
    if (shared::PermissoesFuncionarioModulo(shared::CodigoFuncionarioLogado, 1) !=
        QLatin1String(shared::kAcessoCompleto))
        return;
    TFormCadClientes f(m_conexao, this);
    f.Tag = 0;
    // Only a dialog accepted (1) with a positive customer id goes on; otherwise the present choice
    // stays as it was.
    if (executaDialogo(f) != 1 || f.icliente <= 0)
        return;
    // the customer just registered becomes the chosen one
    edtCliente->setText(f.CDSCLIENTE.campos.value(QStringLiteral("NOME")).toString().trimmed());
    sale_form::CarregaClienteIntermediador(m_conexao, cdsClientes, f.icliente);
    // If the load brought no row, EscolheCliente returns at once and ClienteEscolhido gives 0,
    // although the name is in the field.
    EscolheCliente();
}

void TFormCadIntermediador::btnClienteAlterarClick()
{
    if (shared::PermissoesFuncionarioModulo(shared::CodigoFuncionarioLogado, 1) !=
        QLatin1String(shared::kAcessoCompleto)) {
        shared::MostraMensagem(QStringLiteral("Usuário sem permissão para acessar essa rotina."),
                               MessageKind::Information);
        return;
    }
    const int idCliente = ClienteEscolhido();
    // The button can still be enabled after the name was erased by hand; the blank text gives 0
    // and nothing opens.
    if (idCliente <= 0)
        return;
    TFormCadClientes f(m_conexao, this);
    f.Tag = idCliente;
    // Stepping to another customer is disabled because the reload below uses idCliente, the one
    // the dialog was opened for.
    f.BitBtnAnterior->setEnabled(false);
    f.BitBtnProximo->setEnabled(false);
    executaDialogo(f);
    // the registration as it now stands
    sale_form::CarregaClienteIntermediador(m_conexao, cdsClientes, idCliente);
    if (cdsClientes.isEmpty()) { // no longer active
        edtCliente->clear();
        sOldNomeCliente.clear();
        m_idCliente = 0;
        btnClienteAlterar->setEnabled(false);
        return;
    }
    // Choosing the customer again brings a changed name or document to the form and, during
    // editing, the name to the record.
    EscolheCliente();
}

} // namespace tavil::backoffice::sale
