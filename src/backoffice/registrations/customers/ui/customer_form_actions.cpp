// The customer form's handlers: leave checks, OK, references, further addresses and side actions.
#include "backoffice/registrations/customers/ui/contacts_forms.h"
#include "backoffice/registrations/customers/ui/customer_form.h"
#include "backoffice/registrations/customers/ui/customer_form_internal.h"
#include "backoffice/registrations/customers/ui/prescriptions_tab.h"
#include "backoffice/registrations/registry_lookups/lookup_settings.h"
#include "backoffice/registrations/registry_lookups/registry_apply.h"
#include "backoffice/registrations/registry_lookups/ui/paid_data_query.h"
#include "backoffice/registrations/registry_lookups/ui/postal_code_dialog.h"
#include "backoffice/registrations/registry_lookups/ui/registry_lookup_dialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/registrations/customers/additional_address.h"
#include "backoffice/registrations/customers/customer_actions.h"
#include "backoffice/registrations/customers/customer_credit.h"
#include "backoffice/registrations/customers/customer_writer.h"
#include "backoffice/registrations/customers/ui/customer_dialogs.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "platform/db/query.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/credit_figures.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messaging/mail_client.h"
#include "shared/routines/messaging/whatsapp_link.h"
#include "shared/routines/prices/price_table_picker.h"
#include "shared/routines/registrations/address_by_postal_code.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/taxes/discount_gate.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/numbers.h"
#include "shared/routines/text/text_normalization.h"
#include "shared/routines/ui/form_connection.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::MessageKind;

namespace {

// Shows an information box with a single OK button, so there is no answer to return. Questions
// that need one call CaixaMensagem directly.
void caixaAtencao(const QString &texto)
{
    shared::CaixaMensagem(texto, QStringLiteral("Atenção"), platform::MbOk | platform::MbIconInformation);
}

// Translates the page named by a validation failure into its tab. Any page not listed gives null,
// and BitBtnOKClick then leaves the current tab where it is.
QWidget *paginaDe(const TFormCadClientes &f, PaginaCliente pagina)
{
    switch (pagina) {
    case PaginaCliente::Cadastro:
        return f.TabSheetPrincipal;
    case PaginaCliente::DadosAdicionais:
        return f.TabSheetAdicionais;
    case PaginaCliente::Referencias:
        return f.tsReferencias;
    case PaginaCliente::EnderecosAdicionais:
        return f.TabSheetEndAdicionais;
    default:
        return nullptr;
    }
}

} // namespace

// Checks the typed document when the field is left. An empty document is accepted here, and an
// invalid one only brings a message: the text stays as typed and focus is not forced back.
void TFormCadClientes::EditCNPJExit()
{
    // A read-only document was not typed here, so there is nothing to check. btnHistCashbackClick
    // reads the same flag to tell a typed document from a stored one.
    if (EditCNPJ->isReadOnly())
        return;
    // Must run before the check below, which receives the visibility of the RG and IE fields as it
    // stands at that moment.
    AjustaTelaTipoPessoa();
    if (EditCNPJ->text().trimmed().isEmpty())
        return;
    const auto r =
        ChecaDocumentoCliente(m_conexao, EditCNPJ->text(), CDSCLIENTE.inteiro(QStringLiteral("ID_CLIENTE")),
                              shared::LeParametro(m_conexao, QStringLiteral("DUPLIC_CNPJ_CPF")),
                              KvDBEditRG->isVisible(), KvDBEditIE->isVisible());
    if (!r.valido) {
        shared::MostraMensagem(QStringLiteral("CNPJ/CPF incorreto."), MessageKind::Information);
        return;
    }
    // The text returned by the check replaces what was typed, and the screen is adjusted again
    // because it may now differ.
    EditCNPJ->setText(r.texto);
    AjustaTelaTipoPessoa();
    // A notice does not make the document invalid: the text above has already been accepted, and
    // the user is only told and taken to the field named in the result.
    if (!r.aviso.isEmpty()) {
        shared::MostraMensagem(r.aviso, MessageKind::Information);
        if (auto *w = findChild<QWidget *>(r.foco))
            w->setFocus();
    }
    AjustaTelaTipoPessoa();
}

void TFormCadClientes::KvDBEditIEExit()
{
    KvDBEditIE->setText(KvDBEditIE->text().trimmed());
    // Leaving the field while the form is hidden or being filled is not a user's edit, so only the
    // trimming is done then.
    if (!isVisible() || m_carregando)
        return;
    // The check reads the record, not the widgets, so the screen has to be copied into CDSCLIENTE
    // first.
    daTela();
    ValidaInscricaoEstadualCliente(CDSCLIENTE, ContextoChecagemDoSistema(m_conexao, interacao));
}

// Fills the main address from the postal code of a new customer. The state comes from the code
// itself, and the rest from the address lookup, which may find nothing.
void TFormCadClientes::KvDBEditCEPExit()
{
    const QString cep = KvDBEditCEP->text();
    // Tag is 0 only while the customer is new, so a saved customer's address is not overwritten by
    // passing through this field. The literal is the input mask with nothing typed in it.
    if (Tag != 0 || cep == QLatin1String("     -   ") || shared::ApenasNumeros(cep).isEmpty())
        return;
    const QString uf = shared::UfDoCep(cep);
    if (uf.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("CEP inválido."), MessageKind::Information);
        return;
    }
    selecionaUF(ComboBoxUF, uf);
    // Called by hand because choosing the state in code is not leaving the field. It reloads the
    // municipalities of that state, and the city selection at the end needs that list.
    ComboBoxUFExit();
    shared::TEnderecoPeloCEP endereco{cbTipoEndereco->currentText(), KvDBEditLogradouro->text(),
                                      KvDBEditBairro->text(), dblCIDADE_SIS->currentData().toString()};
    // When the lookup fails, the typed street and district stay, but the state chosen above is
    // kept.
    if (!shared::CompletaEnderecoPeloCEP(cep, endereco))
        return;
    cbTipoEndereco->setCurrentIndex(cbTipoEndereco->findText(endereco.tipo));
    KvDBEditLogradouro->setText(endereco.logradouro);
    KvDBEditBairro->setText(endereco.bairro);
    // The city arrives as text while the list is keyed by number, hence toInt. A key absent from
    // the loaded list makes findData return -1, which leaves no city selected.
    dblCIDADE_SIS->setCurrentIndex(dblCIDADE_SIS->findData(endereco.idCidade.toInt()));
}

// Looks the postal code up in a dialog and copies the chosen result over the address. Unlike
// KvDBEditCEPExit it also works for saved customers, after a confirmation.
void TFormCadClientes::SpeedButton1Click()
{
    if (shared::ApenasNumeros(KvDBEditCEP->text()).isEmpty())
        return;
    TFCEP_Pesquisa dialogo(this);
    dialogo.edCEP->setText(KvDBEditCEP->text());
    // Preselects the first service whose name starts with this prefix. If none does, the dialog
    // keeps its own default.
    for (int i = 0; i < dialogo.cbxWS->count(); ++i)
        if (dialogo.cbxWS->itemText(i).startsWith(QLatin1String("wsCorreios"))) {
            dialogo.cbxWS->setCurrentIndex(i);
            break;
        }
    dialogo.memResposta->clear();
    if (executa(dialogo) != QDialog::Accepted)
        return;
    // The question comes after the dialog, so the user has seen the new address before deciding. A
    // new customer is not asked.
    if (Tag != 0 &&
        shared::CaixaMensagem(QStringLiteral("Substituir o endereço atual?"), QStringLiteral("Confirmação"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    KvDBEditCEP->setText(dialogo.edCEP->text());
    cbTipoEndereco->setCurrentIndex(cbTipoEndereco->findText(dialogo.celula(0).trimmed()));
    KvDBEditLogradouro->setText(dialogo.celula(1));
    KvDBEditBairro->setText(dialogo.celula(3));
    // The house number belonged to the previous address, so it is emptied and receives the focus
    // at the end for the user to type the new one.
    KvDBEditNumero->clear();
    selecionaUF(ComboBoxUF, dialogo.celula(5));
    // The list must hold the new state's municipalities before the city is searched for by its
    // key.
    carregaMunicipios(dblCIDADE_SIS, ComboBoxUF->currentText());
    bool numero = false;
    const int cidade = dialogo.celula(6).trimmed().toInt(&numero);
    // The cell has to be a whole number to serve as a key. For an empty or textual cell the flag
    // is false and the city is left unselected.
    dblCIDADE_SIS->setCurrentIndex(numero ? dblCIDADE_SIS->findData(cidade) : -1);
    KvDBEditNumero->setFocus();
    KvDBEditNumero->selectAll();
}

// A city belongs to one state, so changing the state drops the selection at once. The list itself
// is reloaded later, in ComboBoxUFExit.
void TFormCadClientes::ComboBoxUFChange()
{
    dblCIDADE_SIS->setCurrentIndex(-1);
}

// Warns when the state and the postal code disagree, without undoing the choice, then loads that
// state's municipalities.
void TFormCadClientes::ComboBoxUFExit()
{
    const QString aviso = AvisoEstadoDoCep(KvDBEditCEP->text(), ComboBoxUF->currentText());
    if (!aviso.isEmpty())
        shared::MostraMensagem(aviso, MessageKind::Information);
    carregaMunicipios(dblCIDADE_SIS, ComboBoxUF->currentText());
    AjustaTelaTipoPessoa();
}

// Fills the billing address from its postal code, either by lookup or by copying the main address.
void TFormCadClientes::KvDBEditCEPCobrExit()
{
    const QString cep = KvDBEditCEPCobr->text();
    if (cep == QLatin1String("     -   ") || shared::ApenasNumeros(cep).isEmpty())
        return;
    const QString uf = shared::UfDoCep(cep);
    if (uf.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("CEP inválido."), MessageKind::Information);
        KvDBEditCEPCobr->setFocus();
    }
    marcaCobrancaAlterada();
    // A billing city already chosen means the address has been filled in, so nothing in it is
    // replaced. BitBtnEnderecoCobr_ExcluirClick empties this list, which makes the next postal
    // code fill the address again.
    if (dblCIDADE_SIS_COBR->currentIndex() < 0) {
        // A different postal code goes to the lookup. With the same code as the main address, the
        // main address is copied whole, including number and complement, which the lookup does not
        // supply.
        if (cep != KvDBEditCEP->text()) {
            shared::TEnderecoPeloCEP endereco{cbTipoEnderecoCobr->currentText(), KvDBEditLogradCobr->text(),
                                              KvDBEditBairroCobr->text(), QString()};
            if (shared::CompletaEnderecoPeloCEP(cep, endereco)) {
                cbTipoEnderecoCobr->setCurrentIndex(cbTipoEnderecoCobr->findText(endereco.tipo));
                KvDBEditLogradCobr->setText(endereco.logradouro);
                KvDBEditBairroCobr->setText(endereco.bairro);
                // The city key waits in the record because the billing list is not loaded for this
                // state yet. It is turned into a selection after carregaMunicipios below.
                CDSCLIENTE.cobranca.idCidade = endereco.idCidade.toInt();
            }
        } else {
            cbTipoEnderecoCobr->setCurrentIndex(cbTipoEndereco->currentIndex());
            KvDBEditLogradCobr->setText(KvDBEditLogradouro->text());
            KvDBEditNumeroCobr->setText(KvDBEditNumero->text());
            KvDBEditComplCobr->setText(KvDBEditComplemento->text());
            KvDBEditBairroCobr->setText(KvDBEditBairro->text());
            CDSCLIENTE.cobranca.idCidade = dblCIDADE_SIS->currentData().toInt();
            selecionaUF(ComboBoxUFCobr, ComboBoxUF->currentText());
        }
        // The state derived from the postal code wins over the one copied from the main address.
        if (!uf.isEmpty())
            selecionaUF(ComboBoxUFCobr, uf);
        const QString aviso =
            AvisoEstadoDoCep(cep, ComboBoxUFCobr->currentText(), QStringLiteral("de cobrança"));
        if (!aviso.isEmpty())
            shared::MostraMensagem(aviso, MessageKind::Information);
        carregaMunicipios(dblCIDADE_SIS_COBR, ComboBoxUFCobr->currentText());
        // Works for both branches, and also when the lookup found nothing: the key already in the
        // record is then the one searched for.
        dblCIDADE_SIS_COBR->setCurrentIndex(dblCIDADE_SIS_COBR->findData(CDSCLIENTE.cobranca.idCidade));
    }
}

// Runs after the box has already changed, so a refusal has to put the old state back. A supervisor
// is not asked for a password, because the first test ends the condition.
void TFormCadClientes::cbPerfilRiscoClick(bool marcado)
{
    // Only a supervisor, or someone who gives the supervisor's password, changes the risk profile.
    if (shared::UsuarioEhSupervisor() || interacao->senhaSupervisor())
        return;
    // Keeps the correction below from raising the check box's signals, so undoing the click is not
    // handled as another change.
    const QSignalBlocker bloqueio(cbPerfilRisco);
    cbPerfilRisco->setChecked(!marcado);
}

// Recalculates the available limit from the loaded limit and the one on screen, so an edited limit
// shows its effect before it is saved.
void TFormCadClientes::LabelLimiteDisponivelClick()
{
    daTela();
    const auto r = CalculaLimiteDisponivel(CDSCLIENTE.moedaCarregada(QStringLiteral("LIMITE")),
                                           CDSCLIENTE.moeda(QStringLiteral("LIMITE")), rDisponivel_old,
                                           bLimiteMultiempresa);
    LabelLimiteDisponivel->setText(r.texto);
    // Writes the colour as six hexadecimal digits padded with zeros, as the style sheet needs: 255
    // becomes #0000ff.
    LabelLimiteDisponivel->setStyleSheet(QStringLiteral("color: #%1").arg(r.cor, 6, 16, QLatin1Char('0')));
    // The result may leave visibility undecided. Only when it holds a value is the label shown or
    // hidden.
    if (r.visivel)
        LabelLimiteDisponivel->setVisible(*r.visivel);
    // The average delay comes from the payments of a stored customer, so the label is emptied
    // while Tag is 0.
    LabelMediaDeAtraso->setText(Tag != 0 ? TextoMediaAtraso(shared::MediaAtrasoPagamentos(Tag)) : QString());
}

// Saves in a fixed order: screen to record, customer checks, prescription check, write. What
// follows depends on origem: close the form, reload the same customer, or move to a neighbour in
// the browse list.
void TFormCadClientes::BitBtnOKClick(Origem origem)
{
    // Cleared first so that every early return leaves it false. btnHistCashbackClick reads it to
    // learn whether the save went through.
    bGravou = false;
    daTela();
    auto ctx = ContextoChecagemDoSistema(m_conexao, interacao);
    ctx.rotuloMunicipio = LabelMunicipio->text();
    ctx.rotuloCashback = LabelCashback->text();
    // The list marks inactive tables in their text, and this is where the mark is split off:
    // "Varejo (Inativa)" gives the description "Varejo" and the status "I", while plain "Varejo"
    // gives "A". The suffix must match the text used when the list is filled. The cash-back list
    // below works the same way.
    ctx.descricaoTabelaPreco = dblTabelaPreco->currentText().remove(QStringLiteral(" (Inativa)"));
    ctx.statusTabelaPreco = dblTabelaPreco->currentText().endsWith(QStringLiteral(" (Inativa)"))
                                ? QStringLiteral("I")
                                : QStringLiteral("A");
    ctx.descricaoCashback = dblCashback->currentText().remove(QStringLiteral(" (Inativa)"));
    ctx.statusCashback = dblCashback->currentText().endsWith(QStringLiteral(" (Inativa)"))
                             ? QStringLiteral("I")
                             : QStringLiteral("A");
    if (auto falha = ValidaCadastroCliente(CDSCLIENTE, ctx)) {
        // A failure may come without text; the save still stops and the user is taken to the
        // field.
        if (!falha->mensagem.isEmpty())
            shared::MostraMensagem(falha->mensagem, falha->tipo);
        // Shows the name as the record holds it after the checks, so screen and record agree when
        // editing goes on.
        KvDBEditNOMEPF->setText(CDSCLIENTE.texto(QStringLiteral("NOME")));
        // The tab is switched before the focus is set, so the field is on the page the user sees.
        if (QWidget *pagina = paginaDe(*this, falha->pagina))
            PageControlClientes->setCurrentWidget(pagina);
        if (auto *w = findChild<QWidget *>(falha->foco))
            w->setFocus();
        return;
    }
    // Read before the write, because the steps after it depend on whether the customer was new
    // when OK was pressed, not on the state the save leaves.
    const bool novo = CDSCLIENTE.novo();
    // A prescription being edited is checked first and written in the customer's transaction.
    const bool comReceita = ReceitasVisiveis() && frameReceitas->Editando();
    if (comReceita && !frameReceitas->ChecaParaGravarComCliente()) {
        PageControlClientes->setCurrentWidget(TabSheetReceitas);
        return;
    }
    TContextoGravacaoCliente gravacao{
        &m_conexao, shared::CodigoFuncionarioLogado, shared::VersaoBuildAtual(), {}, {}, {}};
    // The callback receives the open transaction and the customer's key. A new customer has no key
    // until the write is under way, so the prescription cannot be saved beforehand.
    if (comReceita)
        gravacao.gravaJunto = [this](platform::db::Connection &c, platform::db::Transaction &t, int id) {
            frameReceitas->GravaNaTransacao(c, t, id);
        };
    const auto r = GravaCliente(CDSCLIENTE, gravacao);
    // A refused write shows each reason and leaves the form open with its data, so the user can
    // correct it and press OK again.
    if (!r.gravou) {
        for (const QString &m : r.mensagens)
            shared::MostraMensagem(m, MessageKind::Information);
        return;
    }
    // The frame is told only after the write has succeeded; on a failure it stays in editing.
    if (comReceita)
        frameReceitas->AposGravarCliente();
    bGravou = true;
    // A customer's price table is only applied while a module uses price tables: say so once saved.
    if (CDSCLIENTE.inteiro(QStringLiteral("ID_TAB_PRECO")) > 0)
        shared::TPesqTabelaPrecos::Aviso_AtivarParametro(m_conexao);
    if (novo)
        icliente = r.id; // the new customer's key, for the callers that choose it afterwards
    if (origem == Origem::Normal) {
        shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."), MessageKind::Information);
        done(novo ? 1 : 2); // OK for a new customer, Cancel for an existing one
        return;
    }
    // The form stays open on the same customer, since the caller goes on to open the history
    // window.
    if (origem == Origem::Cashback) {
        // What is stored now is what the next save compares with (a programme change converts once).
        CarregaCliente();
        return;
    }
    // Set when the form is opened on a browse row. Without that dataset there is no neighbour to
    // move to, and the form stays on the customer just saved.
    if (!CDSBROWSE_CLIENTE)
        return;
    if (origem == Origem::Anterior)
        CDSBROWSE_CLIENTE->prior();
    else
        CDSBROWSE_CLIENTE->next();
    icliente = CDSBROWSE_CLIENTE->fieldByName(QStringLiteral("ID_CLIENTE")).asInteger();
    // Tag and icliente must change together: the side actions use Tag, and deleting the billing
    // address uses icliente.
    Tag = icliente;
    CarregaCliente();
    QPushButton *botao = origem == Origem::Anterior ? BitBtnAnterior : BitBtnProximo;
    botao->setFocus();
    mudouPagina(PageControlClientes->currentIndex());
    if (ReceitasVisiveis())
        mostraReceitas();
}

namespace {

// Restores the selection after a grid is refilled. A non-negative atual wins, otherwise the former
// row is used, limited to the rows that exist: after deleting the last of four rows, row 3 becomes
// clamp(3, 0, 2) = 2. A former row of -1 becomes 0.
void poeLinhaAtual(QTableWidget *grade, int atual, int anterior)
{
    // With no rows the upper limit would be -1, below the lower one, which std::clamp does not
    // allow.
    if (grade->rowCount() == 0)
        return;
    grade->setCurrentCell(std::clamp(atual >= 0 ? atual : anterior, 0, grade->rowCount() - 1), 0);
}

} // namespace

// Rebuilds the grid from the record, row i showing element i. The alter and delete handlers rely
// on that to use the grid row as an index.
void TFormCadClientes::mostraReferencias(int atual)
{
    // Taken before the row count changes, since shrinking the grid can move the current row.
    const int anterior = DBGridReferencias->currentRow();
    const auto &refs = CDSCLIENTE.referencias;
    DBGridReferencias->setRowCount(int(refs.size()));
    for (int i = 0; i < int(refs.size()); ++i) {
        // The grid takes ownership of each item and deletes the one it replaces, so refilling does
        // not leak.
        DBGridReferencias->setItem(i, 0, new QTableWidgetItem(refs[i].referencia));
        DBGridReferencias->setItem(i, 1, new QTableWidgetItem(refs[i].ddd));
        DBGridReferencias->setItem(i, 2, new QTableWidgetItem(refs[i].fone));
    }
    poeLinhaAtual(DBGridReferencias, atual, anterior);
    btnReferenciaAlterar->setEnabled(!refs.empty());
    btnReferenciaExcluir->setEnabled(!refs.empty());
}

void TFormCadClientes::mostraEntregas(int atual)
{
    const int anterior = dbgEndAdicionais->currentRow();
    const auto &lista = CDSCLIENTE.entregas;
    dbgEndAdicionais->setRowCount(int(lista.size()));
    for (int i = 0; i < int(lista.size()); ++i) {
        // The order here is the column order of the grid, so it has to change together with the
        // headers.
        const QStringList valores{lista[i].cep,    lista[i].numero, lista[i].logradouro, lista[i].bairro,
                                  lista[i].cidade, lista[i].uf,     lista[i].complemento};
        for (int c = 0; c < valores.size(); ++c)
            dbgEndAdicionais->setItem(i, c, new QTableWidgetItem(valores[c]));
    }
    poeLinhaAtual(dbgEndAdicionais, atual, anterior);
    btnAlterarAdicionais->setEnabled(!lista.empty());
    btnExcluirAdicionais->setEnabled(!lista.empty());
}

void TFormCadClientes::btnReferenciaIncluirClick()
{
    TFCadclientesReferencia dialogo(this);
    if (executa(dialogo) != QDialog::Accepted)
        return;
    CDSCLIENTE.referencias.push_back(
        {dialogo.maskEditNome->text(), dialogo.MaskEditDDD->text().trimmed(), dialogo.MaskEditFone->text()});
    // Selects the row just added, which is the last one.
    mostraReferencias(int(CDSCLIENTE.referencias.size()) - 1);
}

void TFormCadClientes::btnReferenciaAlterarClick()
{
    const int linha = DBGridReferencias->currentRow();
    // Covers an empty grid, where the current row is -1, and keeps the index inside the list.
    if (linha < 0 || linha >= int(CDSCLIENTE.referencias.size()))
        return;
    auto &ref = CDSCLIENTE.referencias[linha];
    TFCadclientesReferencia dialogo(this);
    dialogo.maskEditNome->setText(ref.referencia);
    dialogo.MaskEditDDD->setText(ref.ddd);
    dialogo.MaskEditFone->setText(ref.fone);
    if (executa(dialogo) != QDialog::Accepted)
        return;
    // Replaces the element in the record through the reference; nothing is written to the database
    // here. Cancelling the dialog leaves it untouched.
    ref = {dialogo.maskEditNome->text(), dialogo.MaskEditDDD->text().trimmed(), dialogo.MaskEditFone->text()};
    mostraReferencias();
}

void TFormCadClientes::btnReferenciaExcluirClick()
{
    const int linha = DBGridReferencias->currentRow();
    if (linha < 0 || linha >= int(CDSCLIENTE.referencias.size()))
        return;
    CDSCLIENTE.referencias.erase(CDSCLIENTE.referencias.begin() + linha);
    mostraReferencias();
}

void TFormCadClientes::btnIncluirAdicionaisClick()
{
    TfrmCadEndCompl dialogo(m_conexao, this);
    dialogo.cbUF->setCurrentIndex(0);
    if (executa(dialogo) != QDialog::Accepted)
        return;
    CDSCLIENTE.entregas.push_back(dialogo.Endereco());
    mostraEntregas(int(CDSCLIENTE.entregas.size()) - 1);
}

void TFormCadClientes::btnAlterarAdicionaisClick()
{
    const int linha = dbgEndAdicionais->currentRow();
    if (linha < 0 || linha >= int(CDSCLIENTE.entregas.size())) {
        caixaAtencao(QStringLiteral("Nenhum endereço selecionado"));
        return;
    }
    TEnderecoCliente &e = CDSCLIENTE.entregas[linha];
    TfrmCadEndCompl dialogo(m_conexao, this);
    dialogo.MostraEndereco(e);
    if (executa(dialogo) != QDialog::Accepted)
        return;
    // The existing key is handed back to the dialog's result, so the edited address is still the
    // same stored row and can later be deleted by that key.
    e = dialogo.Endereco(e.idEndCmpl);
    mostraEntregas();
}

// Removes a further address after confirmation. A stored one is deleted from the database at once,
// without waiting for OK.
void TFormCadClientes::btnExcluirAdicionaisClick()
{
    const int linha = dbgEndAdicionais->currentRow();
    if (linha < 0 || linha >= int(CDSCLIENTE.entregas.size())) {
        caixaAtencao(QStringLiteral("Nenhum endereço selecionado"));
        return;
    }
    if (shared::CaixaMensagem(QStringLiteral("Deseja realmente excluir o endereço complementar?"),
                              QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    const int id = CDSCLIENTE.entregas[linha].idEndCmpl;
    // An address without a positive key has no row to delete and is only taken off the list.
    if (id > 0) {
        try {
            ExcluiEnderecoComplementar(m_conexao, id);
        } catch (const std::exception &) {
            shared::CaixaMensagem(QStringLiteral("Impossível excluir o registro selecionado."), QString(),
                                  platform::MbOk | platform::MbIconInformation);
            // Returning before the erase keeps the address in the grid when the database refused
            // to delete it.
            return;
        }
    }
    CDSCLIENTE.entregas.erase(CDSCLIENTE.entregas.begin() + linha);
    mostraEntregas();
}

void TFormCadClientes::BitBtnEnderecoCobr_ExcluirClick()
{
    ComboBoxUFCobr->setCurrentIndex(0);
    for (QLineEdit *e :
         {KvDBEditCEPCobr, KvDBEditLogradCobr, KvDBEditNumeroCobr, KvDBEditComplCobr, KvDBEditBairroCobr})
        e->clear();
    cbTipoEnderecoCobr->setCurrentIndex(-1);
    dblCIDADE_SIS_COBR->clear();
    CDSCLIENTE.cobranca = TEnderecoCliente{0, 1};
    // Tells the save that the billing address was removed, which an emptied address alone would
    // not say.
    CDSCLIENTE.estadoCobranca = EstadoLinhaCliente::Excluida;
    // Deleted at once, outside the save (a later "Cancelar" does not bring it back).
    if (icliente > 0)
        shared::ExcluiEnderecoCobranca(m_conexao, shared::DonoEndereco::Cliente, icliente);
}

void TFormCadClientes::SpeedButton2Click()
{
    if (Tag == 0) {
        shared::MostraMensagem(
            QStringLiteral("Para incluir contatos é necessário fazer a gravação do novo cadastro do "
                           "cliente."),
            MessageKind::Information);
        return;
    }
    // The window has the form as parent but is owned by this pointer. Qt removes a child from its
    // parent when it is destroyed, so it is not deleted twice.
    std::unique_ptr<TfmOutrosContatos> contatos(
        TfmOutrosContatos::CreateOutrosContatosCliente(this, m_conexao, Tag));
    executa(*contatos);
}

// Consults with the document as it was loaded, not one just typed, so a customer whose document is
// not stored yet gets the message instead.
void TFormCadClientes::sbLimiteExternoClick()
{
    const QString documento = CDSCLIENTE.documentoCarregado;
    if (documento.trimmed().isEmpty()) {
        shared::MostraMensagem(QStringLiteral("É necessário informar o CNPJ/CPF do cliente no cadastro"),
                               MessageKind::Information);
        return;
    }
    TFormLimiteCredito limite(m_conexao, this);
    limite.Tag = 0;
    limite.sCNPJ_CPF = documento;
    limite.iID_Cliente = CDSCLIENTE.inteiro(QStringLiteral("ID_CLIENTE"));
    executa(limite);
    // The accepted limit goes into the field only, and the available limit is recalculated from
    // it; storing it is left to OK.
    if (limite.bAlterarBaseLocal) {
        KvDBEditLimiteCredito->setText(shared::FormataMoeda(false, limite.cLimiteAlterar));
        LabelLimiteDisponivelClick();
    }
}

// Builds the map address from the fields on screen, so it follows edits that are not saved yet.
// The address patterns come from the installation settings.
void TFormCadClientes::BitBtnMapaClick()
{
    shared::AbreURL(
        EnderecoMapaCliente(
            shared::LeConfiguracaoInstalacao(QStringLiteral("CLIENTES"), QStringLiteral("MAPA")),
            shared::LeConfiguracaoInstalacao(QStringLiteral("CLIENTES"), QStringLiteral("MAPA_VISTA")),
            cbTipoEndereco->currentText(), KvDBEditLogradouro->text(), KvDBEditNumero->text(),
            dblCIDADE_SIS->currentText(), ComboBoxUF->currentText()),
        false);
}

void TFormCadClientes::SpeedButtonWhatsAppClick()
{
    auto *ddd = findChild<QLineEdit *>(QStringLiteral("KvDBEditDDDCelul"));
    auto *fone = findChild<QLineEdit *>(QStringLiteral("KvDBEditFoneCelul"));
    shared::TWhatsApp(m_conexao, ddd->text() + fone->text(), QString());
}

void TFormCadClientes::EnviaEmailCliente(const QString &endereco)
{
    if (endereco.trimmed().isEmpty())
        return;
    // A failure to send becomes a message here, because an exception must not escape into Qt's
    // event handling.
    try {
        shared::EnviaEmailEnderecos(m_conexao, CDSCLIENTE.inteiro(QStringLiteral("ID_CLIENTE")),
                                    endereco.trimmed());
    } catch (const std::exception &erro) {
        shared::MostraMensagem(QString::fromUtf8(erro.what()), MessageKind::Information);
    }
}

// Shared by all instances of the form and empty until something assigns it; BitBtnFornecedorClick
// does nothing while it is empty.
std::function<void(platform::db::Connection &, const TCadastroCliente &, TInteracaoCliente &)>
    TFormCadClientes::CopiaParaFornecedor;

void TFormCadClientes::SpeedButtonCNPJClick()
{
    const QString digitos = shared::ApenasNumeros(EditCNPJ->text());
    if (digitos.isEmpty())
        return;
    // Copied before the question, so the digits are ready to paste whichever answer is given,
    // Cancel included.
    QGuiApplication::clipboard()->setText(digitos);
    const int resposta =
        shared::CaixaMensagem(QStringLiteral("Realizar consulta federal?"), QStringLiteral("Atenção"),
                              platform::MbYesNoCancel | platform::MbIconQuestion);
    // Yes opens the federal page with the digits, No opens the page of the state on screen, and
    // Cancel opens neither.
    if (resposta == platform::AnswerYes) {
        shared::AbreURL(PaginaConsultaFederal(LeServicosConsulta().urlReceita, digitos), true);
    } else if (resposta == platform::AnswerNo) {
        QGuiApplication::clipboard()->setText(digitos);
        shared::AbreURL(shared::UrlConsultaCadastroUF(ComboBoxUF->currentText()), false);
    }
}

void TFormCadClientes::sbVerikonClick()
{
    const QString digitos = shared::ApenasNumeros(EditCNPJ->text());
    if (digitos.isEmpty() || !shared::ValidaCnpjCpf(EditCNPJ->text())) {
        shared::MostraMensagem(QStringLiteral("CNPJ/CPF incorreto."), MessageKind::Information);
        return;
    }
    // The record is drawn back on screen by paraTela at the end. Without this copy, edits made
    // since the last one would be lost there.
    daTela();
    TPedidoDadosPagos pedido;
    pedido.documento = EditCNPJ->text();
    pedido.tag = Tag;
    pedido.tipo = QStringLiteral("Cliente");
    pedido.observacao = CDSCLIENTE.texto(QStringLiteral("OBSERVACAO"));
    pedido.confirmaSobrescrita = [this] {
        return interacao->pergunta(QStringLiteral("Sobrescrever os dados atuais?"),
                                   QStringLiteral("Alteração de cadastro"), false);
    };
    // Runs when the user chooses to use the data. It writes only to the record, and the widgets
    // follow in paraTela. The state is replaced only together with a known city, so the two stay
    // consistent.
    pedido.aoUtilizar = [this](const TUsoVerikon &uso) {
        for (auto it = uso.colunas.begin(); it != uso.colunas.end(); ++it)
            CDSCLIENTE.define(it.key(), it.value());
        if (uso.idCidade > 0)
            CDSCLIENTE.uf = uso.uf;
    };
    pedido.executa = [this](QDialog &d) { return executa(d); };
    const auto documento = ConsultaDadosPagos(m_conexao, this, pedido);
    // No document returned means nothing was taken over, and the screen is left as it is.
    if (!documento)
        return;
    CDSCLIENTE.documento = *documento;
    paraTela();
    EditCNPJ->setText(*documento);
    KvDBEditContato->setFocus();
}

void TFormCadClientes::spdbtnCNPJ_CPFClick()
{
    TfrmConsultaCadastro d(m_conexao, this);
    d.setUfCliente(ComboBoxUF->currentText());
    d.setCnpjCpf(shared::ApenasNumeros(EditCNPJ->text()));
    // When the executaDialogo hook is set it runs the dialog in place of exec, and its result is
    // treated the same way.
    if ((executaDialogo ? executaDialogo(d) : d.exec()) != QDialog::Accepted)
        return;
    if (Tag != 0 && !interacao->pergunta(QStringLiteral("Sobrescrever os dados atuais?"),
                                         QStringLiteral("Alteração de cadastro"), false))
        return;
    // Done after the confirmation, so refusing leaves the record untouched, and before the new
    // columns, so they land on top of what is on screen.
    daTela();
    // Whether the document is read-only goes along with the data, and the document in the result
    // is the one kept from here on.
    const TAplicacaoConsulta a = AplicaDadosConsulta(d.retDados, EditCNPJ->text(), EditCNPJ->isReadOnly());
    CDSCLIENTE.documento = a.documento;
    for (auto it = a.colunas.begin(); it != a.colunas.end(); ++it)
        CDSCLIENTE.define(it.key(), it.value());
    if (a.idCidade)
        CDSCLIENTE.uf = a.uf;
    paraTela();
    EditCNPJ->setText(a.documento);
    KvDBEditContato->setFocus();
}

void TFormCadClientes::BitBtnHistoricoClick()
{
    if (CDSCLIENTE.novo())
        return;
    std::unique_ptr<QWidget> relatorio(
        shared::CriaFormulario(QStringLiteral("TformRelClienteFichaFast"), this));
    if (!relatorio)
        return;
    // The window is known only by its registry name, so values are passed as Qt properties. A
    // misspelt name raises no error: Qt stores it as a dynamic property that the window does not
    // read.
    relatorio->setProperty("bHistorico", true);
    relatorio->setProperty("iIDCliente", CDSCLIENTE.inteiro(QStringLiteral("ID_CLIENTE")));
    relatorio->setProperty("ramoOtica", ReceitasVisiveis()); // an optical store's pending prescriptions
    if (auto *d = qobject_cast<QDialog *>(relatorio.get()))
        executa(*d);
}

void TFormCadClientes::sbSPCClick()
{
    // Only the exact value S, after trimming, turns the consultation on; an empty or different
    // value shows how to configure it.
    if (shared::LeParametro(m_conexao, QStringLiteral("SPC_UTILIZA_CONSULTA_API")).trimmed() !=
        QLatin1String("S")) {
        shared::MostraMensagem(
            QStringLiteral("Opção não configurada!\r\n\nPara configurar a Consulta SPC entre no "
                           "módulo de Configurações, Parâmetros e selecione a aba SPC."),
            MessageKind::Information);
        return;
    }
    std::unique_ptr<QWidget> consulta(shared::CriaFormulario(QStringLiteral("TformConsultaSPC"), this));
    if (!consulta)
        return;
    consulta->setProperty("cpf_cnpj", EditCNPJ->text());
    if (auto *d = qobject_cast<QDialog *>(consulta.get()))
        executa(*d);
}

// The store-credit window of the saved customer, opened by its registry name on the main connection.
void TFormCadClientes::BitBtnInserirCreditoClick()
{
    if (Tag == 0) {
        shared::MostraMensagem(QStringLiteral("Confirme o cadastro do cliente, após insira o crédito."),
                               MessageKind::Information);
        return;
    }
    // The password is asked for only when the parameter is 1, since the second test is not reached
    // otherwise. Refusing it ends the action before a window is created.
    if (shared::LeParametro(m_conexao, QStringLiteral("SOLICITAR_SENHA_CRED_ADIANTADO")).trimmed() ==
            QLatin1String("1") &&
        !interacao->senhaSupervisor())
        return;
    std::unique_ptr<QWidget> janela(
        shared::CriaFormulario(QStringLiteral("TFinserirCreditoCliente"), nullptr));
    if (!janela)
        return;
    janela->setProperty("id_cliente", Tag);
    janela->setProperty("cliente", CDSCLIENTE.texto(QStringLiteral("NOME")));
    if (auto *d = qobject_cast<QDialog *>(janela.get()))
        executa(*d);
}

// The cash-back history of the saved customer under the programme it is saved in.
void TFormCadClientes::btnHistCashbackClick()
{
    const QString salvePrimeiro = QStringLiteral("Confirme o cadastro do cliente, após insira o crédito.");
    if (Tag == 0) {
        shared::MostraMensagem(salvePrimeiro, MessageKind::Information);
        return;
    }
    // No selection counts as programme 0, which the test below rejects along with any non-positive
    // key.
    const int programa = dblCashback->currentIndex() < 0 ? 0 : dblCashback->currentData().toInt();
    if (programa <= 0) {
        shared::MostraMensagem(QStringLiteral("Cliente não possui Cashback configurado."),
                               MessageKind::Information);
        dblCashback->setFocus();
        return;
    }
    const int digitos = int(shared::ApenasNumeros(EditCNPJ->text()).size());
    // A CPF has 11 digits and a CNPJ 14. Punctuation is dropped before counting, so 123.456.789-09
    // counts as 11. Only the length is tested here.
    if (digitos != 11 && digitos != 14) {
        shared::MostraMensagem(
            QStringLiteral("Para configurar Cashback é necessário informar o CNPJ/CPF do cliente."),
            MessageKind::Warning);
        return;
    }
    // The history follows the saved programme: the customer is saved first when its document was typed
    // here or its programme was changed (the counter customer 1 is never saved from here).
    const bool documentoDigitado = !EditCNPJ->isReadOnly();
    // If programme 2 was loaded and 3 is now selected, the customer is saved first; with 2 still
    // selected and a read-only document, the window opens straight away.
    if (Tag != 1 && (documentoDigitado ||
                     programa != CDSCLIENTE.carregados.value(QStringLiteral("ID_CASHBACK")).toInt())) {
        BitBtnOKClick(Origem::Cashback);
        // The save reports its own failures, so this only stops the history from opening on data
        // that was not stored.
        if (!bGravou)
            return;
    }
    std::unique_ptr<QWidget> janela(shared::CriaFormulario(QStringLiteral("TFHistCashback"), nullptr));
    if (!janela)
        return;
    janela->setProperty("id_cliente", Tag);
    janela->setProperty("cliente", CDSCLIENTE.texto(QStringLiteral("NOME")));
    janela->setProperty("ID_CASHBACK", programa);
    if (auto *d = qobject_cast<QDialog *>(janela.get()))
        executa(*d);
}

void TFormCadClientes::BitBtnFornecedorClick()
{
    if (!CopiaParaFornecedor)
        return;
    daTela();
    // What the screen shows, but the billing address as stored: one typed and not saved yet is not copied.
    TCadastroCliente copia = CDSCLIENTE;
    // Changed on a copy, so the billing address being typed stays in the form.
    copia.cobranca = m_cobrancaCarregada;
    CopiaParaFornecedor(m_conexao, copia, *interacao);
}

// Prefers the record's own key and falls back on the ID_CLIENTE column while that key is not
// positive.
int TFormCadClientes::idClienteCadastro() const
{
    return CDSCLIENTE.id > 0 ? CDSCLIENTE.id : int(CDSCLIENTE.inteiro(QStringLiteral("ID_CLIENTE")));
}

QString TFormCadClientes::nomeCadastro() const
{
    return CDSCLIENTE.texto(QStringLiteral("NOME"));
}

// Registers the customer windows by name and the browse handlers that open them. It has to run
// before any of those names is requested.
void InstalaCadastroClientes()
{
    InstalaContatosClientes();
    shared::RegistraFormulario(QStringLiteral("TFormCadClientes"), [](QWidget *dono) -> QWidget * {
        return new TFormCadClientes(shared::ConexaoFormularios(dono), dono);
    });
    shared::RegistraFormulario(QStringLiteral("TFormLimiteCredito"), [](QWidget *dono) -> QWidget * {
        return new TFormLimiteCredito(shared::ConexaoFormularios(dono), dono);
    });
    RegistraManipuladorBrowse(QStringLiteral("MenuItemNovoClienteClick"), [](TFormBrowse &janela) {
        // Keeps offering an empty form after each new customer saved with OK, because
        // BitBtnOKClick then ends with 1, which is QDialog::Accepted. Any other result leaves the
        // loop. The list is refreshed each time, so the new customer can appear in it.
        for (;;) {
            TFormCadClientes form(*shared::ConexaoPrincipal, &janela);
            form.Tag = 0;
            const int resultado = form.exec();
            janela.Filtra();
            if (resultado != QDialog::Accepted)
                break;
        }
    });
    RegistraManipuladorBrowse(QStringLiteral("MenuItemAlterarClienteClick"), [](TFormBrowse &janela) {
        if (janela.cdsModulo.isEmpty())
            return;
        TFormCadClientes form(*shared::ConexaoPrincipal, &janela);
        form.Tag = janela.cdsModulo.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger();
        // Lends the browse list's own dataset to the form, so the previous and next buttons move
        // the list's current row. The form does not own it.
        form.CDSBROWSE_CLIENTE = &janela.cdsModulo;
        form.exec();
        // Read from the form, not from the row it was opened on, because the user may have moved
        // to another customer. Filtering refreshes the list, so the row is located again by this
        // key.
        const int id = form.CDSCLIENTE.inteiro(QStringLiteral("ID_CLIENTE"));
        janela.Filtra();
        janela.cdsModulo.locate(QStringLiteral("ID_CLIENTE"), id);
    });
}

} // namespace tavil::backoffice
