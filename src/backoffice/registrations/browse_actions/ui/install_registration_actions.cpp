/*
 * Connects the menu items of the browse window to the registration actions for products,
 * customers, suppliers, employees, discounts and e-mail. The installer registers handlers under
 * menu event names; a handler receives the browse form, reads the current row by field name, calls
 * the action or opens an edit form, and then refreshes the list. The list dataset, the connection
 * and the logged-in employee all come from that form, so the handlers keep no state of their own.
 * Several catalogue forms are also registered by class name for opening from elsewhere.
 */
#include "backoffice/registrations/browse_actions/ui/install_registration_actions.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/registrations/browse_actions/registration_deletes.h"
#include "backoffice/registrations/browse_actions/staff_actions.h"
#include "backoffice/registrations/products/ui/catalogue_forms.h"
#include "backoffice/registrations/staff/ui/cadastro_descontos.h"
#include "backoffice/registrations/staff/ui/cadastro_funcionarios.h"
#include "backoffice/registrations/suppliers/ui/supplier_form.h"
#include "platform/core/message_hook.h"
#include "platform/dataset/client_dataset.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messaging/email.h"
#include "shared/routines/messaging/email_lists.h"
#include "shared/routines/messaging/ui/email_to_all.h"
#include "shared/routines/registrations/registration_lookups.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

namespace {

platform::dataset::ClientDataSet &lista(TFormBrowse &j)
{
    return j.cdsModulo;
}

// A list that was never opened counts as empty; active() is tested first, so isEmpty() is asked
// only of an open dataset.
bool listaVazia(TFormBrowse &j)
{
    return !lista(j).active() || lista(j).isEmpty();
}

// The current row's value of a list field (empty or 0 when the list has no such field).
QString texto(TFormBrowse &j, const char *campo)
{
    return lista(j).findField(QLatin1String(campo)) ? lista(j).fieldByName(QLatin1String(campo)).asString()
                                                    : QString();
}

int inteiro(TFormBrowse &j, const char *campo)
{
    return lista(j).findField(QLatin1String(campo)) ? lista(j).fieldByName(QLatin1String(campo)).asInteger()
                                                    : 0;
}

// The context's pointer is dereferenced unchecked, so the browse form must have its connection set
// before any handler runs.
platform::db::Connection &conexao(TFormBrowse &j)
{
    return *j.Contexto().conexao;
}

// The audit row's employee field is 16 bits wide, so the logged-in employee's id has to fit in it
// (at most 32767).
AutorExclusao autor(TFormBrowse &j)
{
    return {qint16(j.Contexto().iFuncionarioLogado), shared::VersaoBuildAtual()};
}

// After a change: the list read again, back on the record `id` of `campo` when it is still there.
void releNaLinha(TFormBrowse &j, const char *campo, int id)
{
    // The list has to be read again before locating, or the search would run on the old rows. An
    // id of 0, as after a new record, skips the search.
    j.Filtra();
    if (id > 0)
        lista(j).locate(QLatin1String(campo), id);
}

// --- suppliers

void novoFornecedor(TFormBrowse &j)
{
    // Keeps offering a blank form for the next supplier until one is closed without being
    // accepted. The form is built anew on each pass, so nothing typed for one supplier carries
    // over, and the list is refreshed each time, also after the last.
    for (;;) {
        TFormCadFornecedores form(conexao(j), &j);
        form.Tag = 0;
        const int resultado = form.exec();
        j.Filtra();
        if (resultado != QDialog::Accepted)
            break;
    }
}

void alteraFornecedor(TFormBrowse &j)
{
    if (listaVazia(j))
        return;
    TFormCadFornecedores form(conexao(j), &j);
    form.Tag = inteiro(j, "ID_FORNEC");
    // The form gets the address of the browse list itself, not a copy, so both work on the same
    // dataset and the same current row.
    form.CDSBROWSE_FORNEC = &lista(j);
    // the products' search of the form takes the employee's search mode of the module
    const ModuloBrowse *m = ModuloBrowsePorNome(j.sModulo);
    // An unknown module is looked up as number 0. An empty result equals none of 0, 1 and 2, so
    // all three flags below are then false; otherwise at most one is true.
    const std::optional<int> modo =
        shared::TipoPesquisaModuloFuncionario(conexao(j), j.Contexto().iFuncionarioLogado, m ? m->numero : 0);
    form.PesquisarCampoInteiroProduto = modo == 0;
    form.PesquisarComecandoComProduto = modo == 1;
    form.PesquisarContendoProduto = modo == 2;
    form.exec();
    // The form may end on another supplier than the one it was opened with; its own id wins when
    // set, else the list returns to the opened one.
    const int id = form.iid_fornecedor > 0 ? form.iid_fornecedor : form.Tag;
    releNaLinha(j, "ID_FORNEC", id);
}

// --- employees

void abreFuncionario(TFormBrowse &j, int id)
{
    // Serves both new and existing employees: id 0 opens the form for a new one. The id travels in
    // iid_funcionario and Tag stays 0, unlike the supplier form, which takes its id in Tag. The
    // list is read again whatever the form's result.
    TFormCadFuncionarios form(conexao(j), &j);
    form.Tag = 0;
    form.iid_funcionario = id;
    form.exec();
    releNaLinha(j, "ID_FUNCIONARIO", id);
}

// Writes the extra of all listed employees from a typed percentage. Accepting the suggested 0 is
// what clears them, since ExtraFuncionario then yields zero for everyone; 10 would store a tenth
// of each active salary.
void zeraExtras(TFormBrowse &j)
{
    if (shared::CaixaMensagem(QStringLiteral("Zerar extras?"), QStringLiteral("Confirmação"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    const std::optional<QString> digitado = PerguntaPercentualExtras(&j);
    // No value means the dialog was cancelled. An empty text confirmed with OK is a value and is
    // read as 0.
    if (!digitado)
        return;
    double percentual = 0;
    if (!LePercentualExtras(*digitado, &percentual)) {
        shared::MostraMensagem(QStringLiteral("\"%1\" não é um percentual válido.").arg(digitado->trimmed()),
                               platform::MessageKind::Warning);
        return;
    }
    // every listed employee, read again from the table (salary and status as stored)
    j.LeTodosRegistros();
    QList<int> ids;
    // The ids are collected by row index, without moving the list's current record from here.
    auto &l = lista(j);
    if (const platform::dataset::Field *campo = l.findField(QStringLiteral("ID_FUNCIONARIO")))
        for (int r = 0; r < l.recordCount(); ++r)
            ids << l.valueAt(r, campo->index()).toInt();
    GravaExtrasFuncionarios(conexao(j), LeFuncionariosExtras(conexao(j), ids), percentual);
    // Runs after a failed write too; the outcome message was already shown by
    // GravaExtrasFuncionarios.
    j.menuContexto->AtualizaListaMantendoPosicao();
}

// --- discounts

void novoDesconto(TFormBrowse &j)
{
    TFormCadDescontos form(conexao(j), &j);
    form.exec();
    j.menuContexto->AtualizaListaMantendoPosicao();
}

// "Alterar" (the window's rule keeps it disabled: a saved discount is never changed). For an active
// employee's discount that is no reversal the form opens for a new one: a change is a reversal and a new
// discount.
void alteraDesconto(TFormBrowse &j)
{
    if (listaVazia(j)) {
        shared::MostraMensagem(QStringLiteral("Não há dados a exibir."), platform::MessageKind::Information);
        return;
    }
    if (!DescontoPodeSerAlterado(conexao(j), inteiro(j, "ID_FUNCIONARIO"), texto(j, "TIPO_LACTO")))
        return;
    novoDesconto(j);
}

void estornaDesconto(TFormBrowse &j)
{
    if (listaVazia(j))
        return;
    // The row is copied into a plain struct before the reversal starts. A column the list lacks
    // leaves its default: id 0, null date, empty text or zero amount.
    DescontoAEstornar d;
    d.idFunDesc = inteiro(j, "ID_FUNDESC");
    d.data = lista(j).findField(QStringLiteral("DATA"))
                 ? lista(j).fieldByName(QStringLiteral("DATA")).asDate()
                 : QDate();
    d.historico = texto(j, "HISTORICO");
    d.valor = lista(j).findField(QStringLiteral("VALOR"))
                  ? lista(j).fieldByName(QStringLiteral("VALOR")).asCurrency()
                  : platform::Currency();
    d.tipoLacto = texto(j, "TIPO_LACTO");
    ContasEstorno contas;
    // Parameters are stored as text; a blank or non-numeric one becomes account 0.
    contas.idContaDescontos =
        shared::LeParametro(conexao(j), QStringLiteral("CTA_DESC_FUNC")).trimmed().toInt();
    // The cash account of the context takes precedence when it is above 0; the stored parameter is
    // read only otherwise. With 0 in the context and "15" in the parameter, the result is 15.
    contas.idContaCaixa =
        j.Contexto().iContaIntegracaoCAIXA > 0
            ? j.Contexto().iContaIntegracaoCAIXA
            : shared::LeParametro(conexao(j), QStringLiteral("CTA_CAIXA")).trimmed().toInt();
    // The context may supply its own function for today's date; when none is set, the
    // workstation's clock is used.
    contas.dataEstacao = j.Contexto().hoje ? j.Contexto().hoje() : QDate::currentDate();
    // A refused, declined or failed reversal has changed nothing, so the list is left as it is.
    if (EstornaDescontoFuncionario(conexao(j), d, contas))
        j.menuContexto->AtualizaListaMantendoPosicao();
}

// --- e-mail

// The customer's addresses: the main e-mail, the additional one and the active contacts' ones.
void emailCliente(TFormBrowse &j)
{
    if (listaVazia(j))
        return;
    const int id = inteiro(j, "ID_CLIENTE");
    QString enderecos;
    shared::EmailsCliente(enderecos, conexao(j), true, id);
    // Nothing is called on the object afterwards; constructing it is the whole step. The last
    // argument is the customer's id here, while suppliers and employees pass -1.
    shared::TEmail envio(conexao(j), enderecos, id);
}

void emailFornecedor(TFormBrowse &j)
{
    if (listaVazia(j))
        return;
    // The address in the row is put in first, before the string is handed on for the supplier's
    // contacts.
    QString enderecos = texto(j, "EMAIL_CONT").trimmed();
    shared::EmailsContatosFornecedor(enderecos, conexao(j), inteiro(j, "ID_FORNEC"));
    shared::TEmail envio(conexao(j), enderecos, -1);
}

void emailFuncionario(TFormBrowse &j)
{
    if (listaVazia(j))
        return;
    shared::TEmail envio(conexao(j), texto(j, "EMAIL").trimmed(), -1);
}

void emailTodos(TFormBrowse &j)
{
    if (listaVazia(j)) {
        shared::MostraMensagem(QStringLiteral("Não há dados a exibir."), platform::MessageKind::Information);
        return;
    }
    // every listed record, not only the packets read so far
    j.LeTodosRegistros();
    shared::EnviaEmailParaTodos(lista(j), &j);
    // Set to true after the run whatever it was before; the early return above leaves it
    // untouched.
    j.bAtivaEventoAfterScroll = true;
}

// Registers a factory that builds the form on request. The main connection is dereferenced when
// the factory runs, not here, so it has to exist by the time a form is opened. The new form is
// handed its owner, which is expected to look after its lifetime.
template <typename Form> void registraCatalogo(const char *classe)
{
    shared::RegistraFormulario(QLatin1String(classe), [](QWidget *dono) -> QWidget * {
        return new Form(*shared::ConexaoPrincipal, dono);
    });
}

} // namespace

// Returns the text exactly as typed; checking it is left to LePercentualExtras. The widgets are
// children of the local dialog and are destroyed with it, so the text is copied out before
// returning.
std::optional<QString> PerguntaPercentualExtras(QWidget *dono)
{
    QDialog d(dono);
    d.setObjectName(QStringLiteral("FormPercentualExtras"));
    d.setWindowTitle(QStringLiteral("Percentual para extras"));
    auto *layout = new QVBoxLayout(&d);
    auto *rotulo = new QLabel(QStringLiteral("Qual é o percentual \npara cálculo dos extras?"), &d);
    auto *edit = new QLineEdit(QStringLiteral("0"), &d);
    edit->setObjectName(QStringLiteral("EditPercentual"));
    // The suggested 0 is selected, so that typing replaces it instead of adding to it.
    edit->selectAll();
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    botoes->setObjectName(QStringLiteral("BotoesPercentual"));
    QObject::connect(botoes, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    layout->addWidget(rotulo);
    layout->addWidget(edit);
    layout->addWidget(botoes);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return edit->text();
}

// The names are plain strings and must match the menu event names exactly. The handlers capture
// nothing and get the browse form as an argument, so one registration serves whichever form calls.
void InstalaAcoesCadastrosBrowse()
{
    RegistraManipuladorBrowse(QStringLiteral("MenuItemExcluirEstoqueClick"), [](TFormBrowse &j) {
        if (listaVazia(j))
            return;
        const ProdutoAExcluir p{inteiro(j, "ID_ESTOQUE"), texto(j, "DESCRICAO"), texto(j, "GRADE_SERIE")};
        // The list is read again only after a completed delete; a refusal or a rollback leaves its
        // rows valid. The deleted record is gone, so there is no row to return to.
        if (ExcluiProdutoEstoque(conexao(j), p, autor(j)) == ResultadoExclusao::Concluida)
            j.Filtra();
    });
    RegistraManipuladorBrowse(QStringLiteral("MenuItemExcluirClienteClick"), [](TFormBrowse &j) {
        if (listaVazia(j))
            return;
        if (ExcluiCliente(conexao(j), inteiro(j, "ID_CLIENTE"), autor(j)) == ResultadoExclusao::Concluida)
            j.Filtra();
    });
    RegistraManipuladorBrowse(QStringLiteral("MenuItemNovoFornecedorClick"), novoFornecedor);
    RegistraManipuladorBrowse(QStringLiteral("MenuItemAlterarFornecedorClick"), alteraFornecedor);
    RegistraManipuladorBrowse(QStringLiteral("MenuItemExcluirFornecedorClick"), [](TFormBrowse &j) {
        if (listaVazia(j))
            return;
        if (ExcluiFornecedor(conexao(j), inteiro(j, "ID_FORNEC"), autor(j)) == ResultadoExclusao::Concluida)
            j.Filtra();
    });
    RegistraManipuladorBrowse(QStringLiteral("MenuItemNovoFuncionarioClick"),
                              [](TFormBrowse &j) { abreFuncionario(j, 0); });
    RegistraManipuladorBrowse(QStringLiteral("MenuItemAlterarFuncionarioClick"), [](TFormBrowse &j) {
        if (!listaVazia(j))
            abreFuncionario(j, inteiro(j, "ID_FUNCIONARIO"));
    });
    // The delete item of the employees deactivates. The record stays in the table, so the refresh
    // keeps the position in the list.
    RegistraManipuladorBrowse(QStringLiteral("MenuItemExcluirFuncionarioClick"), [](TFormBrowse &j) {
        if (listaVazia(j))
            return;
        if (DesativaFuncionario(conexao(j), inteiro(j, "ID_FUNCIONARIO"), texto(j, "NOME"),
                                texto(j, "STATUS"), autor(j)))
            j.menuContexto->AtualizaListaMantendoPosicao();
    });
    RegistraManipuladorBrowse(QStringLiteral("MenuItemZerarExtrasClick"), zeraExtras);
    RegistraManipuladorBrowse(QStringLiteral("MenuItemNovoDescontosClick"), novoDesconto);
    RegistraManipuladorBrowse(QStringLiteral("MenuItemAlterarDescontosClick"), alteraDesconto);
    // The delete item of the discounts writes a reversal; no discount row is removed.
    RegistraManipuladorBrowse(QStringLiteral("MenuItemExcluirDescontosClick"), estornaDesconto);
    RegistraManipuladorBrowse(QStringLiteral("MenuItemEmailparaClientesClick"), emailCliente);
    RegistraManipuladorBrowse(QStringLiteral("MenuItemEmailparaFornecedoresClick"), emailFornecedor);
    RegistraManipuladorBrowse(QStringLiteral("MenuItemEmailparaFuncionariosClick"), emailFuncionario);
    RegistraManipuladorBrowse(QStringLiteral("MenuItemEmailParaTodosClick"), emailTodos);
    // the registrations the stock and customer menus open
    registraCatalogo<TFormCadGrupos>("TFormCadGrupos");
    registraCatalogo<TfrmCadSubGrupos>("TfrmCadSubGrupos");
    // The registered name differs from the C++ class here: callers must ask for "TFormCadGrade" to
    // get a TFormCadGradeNiveis.
    registraCatalogo<TFormCadGradeNiveis>("TFormCadGrade");
    registraCatalogo<TformCadastroLocaisEstoque>("TformCadastroLocaisEstoque");
}

} // namespace tavil::backoffice
