/*
 * Carries out the browse window's menu actions on bank accounts and bank movements, and registers
 * them by handler name. Actions on an existing record take its id from the current row, go through
 * their refusals, and only then ask for confirmation or open a form. Forms are created by class
 * name and receive their input as Qt properties, so this code needs none of their headers. No
 * state is kept between actions: each works on the window it is given and on the main connection,
 * and reads the list again when the data may have changed.
 */
#include "backoffice/finance/bank/ui/install_bank_browse_actions.h"

#include <memory>

#include <QDialog>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/finance/bank/bank_accounts.h"
#include "backoffice/finance/bank/bank_movement_reversal.h"
#include "backoffice/finance/bank/bank_movements.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

using platform::MessageKind;
using platform::db::Connection;
using platform::db::Query;

namespace {

// Dereferenced at each call, so the main connection must exist before an action runs, though not
// yet when the handlers are registered.
Connection &conexao()
{
    return *shared::ConexaoPrincipal;
}

// Gives 0 for a closed or empty list, an unknown field or a null value; callers take 0 or less as
// no record selected and stop.
int campoInteiro(const TFormBrowse &janela, const char *campo)
{
    if (!janela.cdsModulo.active() || janela.cdsModulo.isEmpty())
        return 0;
    const platform::dataset::Field *f = janela.cdsModulo.findField(QLatin1String(campo));
    return f && !f->isNull() ? int(f->asInteger()) : 0;
}

// The second button, No, is the default, so a hasty Enter does not confirm a reversal or a
// deletion.
bool pergunta(const QString &texto)
{
    return shared::CaixaMensagem(texto, QStringLiteral("Confirmação"),
                                 platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2) ==
           platform::AnswerYes;
}

// Opens the registered form modally with its properties; false when it is not installed (the user told).
bool abreFormulario(TFormBrowse &janela, const QString &classe, const QVariantMap &propriedades,
                    int *resultado = nullptr)
{
    if (!shared::FormularioInstalado(classe)) {
        shared::MostraMensagem(shared::kTextoNaoDisponivel, MessageKind::Information);
        return false;
    }
    // The window is the parent, but the pointer owns the form and deletes it on return, so forms
    // do not pile up while the window stays open.
    std::unique_ptr<QWidget> form(shared::CriaFormulario(classe, &janela));
    if (!form)
        return false;
    // Set before exec() so the form has them when it is shown. A misspelt key raises no error: Qt
    // just stores it as a dynamic property that the form does not read.
    for (auto i = propriedades.cbegin(); i != propriedades.cend(); ++i)
        form->setProperty(i.key().toLatin1().constData(), i.value());
    // A registered widget that is not a dialog is not run and yields 0, the same value as
    // Rejected.
    const int r = qobject_cast<QDialog *>(form.get()) ? qobject_cast<QDialog *>(form.get())->exec() : 0;
    if (resultado)
        *resultado = r;
    // True says that the form was created, not that the user accepted it; callers who need that
    // pass resultado.
    return true;
}

// The list read again on its last row (a new or changed movement is the newest).
void atualizaNoUltimo(TFormBrowse &janela)
{
    janela.Filtra();
    janela.cdsModulo.fetchAll();
    janela.cdsModulo.last();
}

// Surrounding blanks are dropped, and text that is not a whole number counts as 0: " 15 " gives
// 15, "1.5" or an empty text gives 0.
int parametroInteiro(const char *nome)
{
    bool ok = false;
    const int n = shared::LeParametro(conexao(), QLatin1String(nome)).trimmed().toInt(&ok);
    return ok ? n : 0;
}

void estornaMovimento(TFormBrowse &janela)
{
    const int id = campoInteiro(janela, "ID_MOVBCO");
    if (id <= 0)
        return;
    // The checks use the record as the database holds it now, not the row on screen, which may be
    // out of date.
    const std::optional<TMovimentoBancario> m = CarregaMovimentoBancario(conexao(), id);
    if (!m)
        return;
    // The first refusal found is the one shown, and the account parameters are read only if the
    // movement has not been reversed yet. The four values are matched by position, so their order
    // matters.
    QString recusa = MovimentoJaEstornado(conexao(), nullptr, id);
    if (recusa.isEmpty())
        recusa = RecusaEstornoMovimento(
            *m, {parametroInteiro("CTA_CTAS_RECEBER"), parametroInteiro("CTA_CTAS_PAGAR"),
                 parametroInteiro("CTA_ADIANT_CLIENTE"), parametroInteiro("CTA_ADIANT_FORNEC")});
    if (!recusa.isEmpty()) {
        shared::MostraMensagem(recusa, MessageKind::Information);
        return;
    }
    if (!pergunta(kPerguntaEstornoMovimento))
        return;
    const TEstornoMovimento r = EstornaMovimentoBancario(conexao(), id);
    shared::MostraMensagem(r.mensagem, MessageKind::Information);
    // The message is shown for success and failure alike, but the list is read again only when the
    // reversal took place.
    if (r.estornado)
        atualizaNoUltimo(janela);
}

void alteraMovimento(TFormBrowse &janela)
{
    const int id = campoInteiro(janela, "ID_MOVBCO");
    if (id <= 0)
        return;
    const std::optional<TMovimentoBancario> m = CarregaMovimentoBancario(conexao(), id);
    if (!m)
        return;
    // The entry type and the presence of a clearing date decide whether the movement may be
    // altered.
    const QString recusa = RecusaAlteracaoMovimento(m->tipoLancamento, m->compensacao.isValid());
    if (!recusa.isEmpty()) {
        shared::MostraMensagem(recusa, MessageKind::Information);
        return;
    }
    // Tag 1 opens the form for altering, 0 in novoMovimento for a new entry. The result is not
    // asked for, so the list jumps to its last row even after a cancel.
    if (abreFormulario(janela, QStringLiteral("TFormCadMovBancario"),
                       {{QStringLiteral("Tag"), 1},
                        {QStringLiteral("idMovimentoSelecionado"), id},
                        {QStringLiteral("idContaSelecionada"), m->idConta},
                        {QStringLiteral("iContaEmUso"), janela.ContaEmUso()}}))
        atualizaNoUltimo(janela);
}

void novoMovimento(TFormBrowse &janela)
{
    int resultado = 0;
    // Both tests are needed: the form must have opened and been accepted. After a cancel the list
    // keeps its rows and position.
    if (abreFormulario(janela, QStringLiteral("TFormCadMovBancario"),
                       {{QStringLiteral("Tag"), 0}, {QStringLiteral("iContaEmUso"), janela.ContaEmUso()}},
                       &resultado) &&
        resultado == QDialog::Accepted)
        atualizaNoUltimo(janela);
}

// The reconciliation of the account in use ("TFormConciliacao") or the statement import and matching
// ("TFormConciliacao_Importar"): one account only.
void conciliacao(TFormBrowse &janela, const QString &classe)
{
    // An account in use of 0 or less means that the list is not limited to a single account, and a
    // reconciliation needs exactly one.
    if (janela.ContaEmUso() <= 0) {
        shared::MostraMensagem(
            QStringLiteral("Para fazer a conciliação é necessário escolher o movimento de apenas uma conta."),
            MessageKind::Information);
        return;
    }
    if (abreFormulario(janela, classe, {{QStringLiteral("iContaEmUso"), janela.ContaEmUso()}}))
        atualizaNoUltimo(janela);
}

void excluiConta(TFormBrowse &janela)
{
    const int conta = campoInteiro(janela, "ID_CONTA");
    if (conta <= 0)
        return;
    // Checked before the question, so the user is not asked to confirm a deletion that would be
    // refused.
    if (ContaBancariaTemMovimento(conexao(), conta)) {
        shared::MostraMensagem(
            QStringLiteral("Existe movimento cadastrado desta conta. \rNão é possivel excluir."),
            MessageKind::Warning);
        return;
    }
    if (!pergunta(QStringLiteral("Deseja continuar a exclusão do cadastro?")))
        return;
    if (!ExcluiContaBancaria(conexao(), conta)) {
        shared::MostraMensagem(kNaoGravou, MessageKind::Warning);
        return;
    }
    shared::MostraMensagem(QStringLiteral("Registro excluído com sucesso."), MessageKind::Information);
    janela.Filtra();
}

} // namespace

// The strings are the keys under which the handlers are registered, so their spelling must stay
// exactly as it is, odd forms included.
void InstalaAcoesBrowseBancos()
{
    RegistraManipuladorBrowse(QStringLiteral("MenuItemNovoBancosClick"), [](TFormBrowse &janela) {
        // Reads the list again whenever the form was opened, accepted or not.
        if (abreFormulario(janela, QStringLiteral("TFormCadBancos"), {{QStringLiteral("Tag"), 0}}))
            janela.Filtra();
    });
    RegistraManipuladorBrowse(QStringLiteral("MenuItemAlterarBancosClick"), [](TFormBrowse &janela) {
        const int conta = campoInteiro(janela, "ID_CONTA");
        if (conta > 0 && abreFormulario(janela, QStringLiteral("TFormCadBancos"),
                                        {{QStringLiteral("Tag"), 1}, {QStringLiteral("idConta"), conta}}))
            janela.menuContexto->AtualizaListaMantendoPosicao();
    });
    RegistraManipuladorBrowse(QStringLiteral("MenuItemExcluirBancosClick"), excluiConta);
    RegistraManipuladorBrowse(QStringLiteral("MenuItemNovoMovBancosClick"), novoMovimento);
    RegistraManipuladorBrowse(QStringLiteral("MenuItemAlterarMovBancosClick"), alteraMovimento);
    RegistraManipuladorBrowse(QStringLiteral("MenuItemExcluirMovBancosClick"), estornaMovimento);
    RegistraManipuladorBrowse(QStringLiteral("MenuItemConciliacaoClick"), [](TFormBrowse &janela) {
        conciliacao(janela, QStringLiteral("TFormConciliacao"));
    });
    RegistraManipuladorBrowse(QStringLiteral("ConciliaoImportar1Click"), [](TFormBrowse &janela) {
        conciliacao(janela, QStringLiteral("TFormConciliacao_Importar"));
    });
    // Chained here so that one call installs the actions for banks, cheques and daily movements
    // together.
    InstalaAcoesBrowseCheques();
    InstalaAcoesBrowseMovimentoDiario();
}

} // namespace tavil::backoffice
