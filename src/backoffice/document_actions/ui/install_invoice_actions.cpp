/*
 * Connects the invoice menu items of the browse windows to the rules and to the routines that do
 * the work. A click reaches a handler by its registered name; the handler re-reads the current row
 * from the database, asks the rules, shows a refusal or runs the action, and reloads the list
 * where the action may have changed it. Alteration keeps its earlier handler and puts a gate
 * before it, while cancellation and DANFE get handlers of their own. The outside actions are
 * reached through one shared, replaceable set. Installation must follow that of the handlers to be
 * gated, since a gate needs one to wrap.
 */
#include "backoffice/document_actions/ui/install_invoice_actions.h"

#include <exception>
#include <memory>
#include <utility>

#include <QDialog>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/document_actions/invoice_action_rules.h"
#include "backoffice/document_actions/permite_devolucao.h"
#include "backoffice/documents/purchase/ui/form_nfcompra.h"
#include "fiscal/danfe/form/form_danfe_nfe.h"
#include "fiscal/issuing/cancela_nfe.h"
#include "fiscal/issuing/configura_componente_nfe.h"
#include "fiscal/issuing/consulta_situacao_nfe.h"
#include "platform/db/connection.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/cancela_nota_fiscal.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/parameters/document_routines.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/supervisor_dialogs.h"

namespace tavil::backoffice::document_actions {

using platform::MessageKind;
using platform::db::Connection;

namespace {

// The logged employee is read inside the action, when it runs, so a later login is respected.
TAcoesNotasFiscais acoesPadrao()
{
    TAcoesNotasFiscais a;
    a.supervisor = [] {
        return shared::SolicitaSenhaSupervisor(QString::number(shared::CodigoFuncionarioLogado), true, true);
    };
    a.cancelaNFe = [](Connection &c, int id) {
        return fiscal::CancelaNFe(c, id, QString(), fiscal::TfscModeloDF::moNFe);
    };
    a.consultaSituacao = [](Connection &c, int id) {
        // Receives the routine's answer and is dropped; the cancel handlers reload the list
        // afterwards instead of reading it.
        QString resultado;
        fiscal::ConsultaSituacaoNFe(c, QString(), id, fiscal::TfscModeloDF::moNFe, resultado);
    };
    a.danfe = [](Connection &c, int id) {
        fiscal::TFormDanfeNFe form(c);
        form.NFe_ImprimeDanfe(id, false, true);
    };
    a.cancelaNota = [](int id, const QString &tabela, int funcionario) {
        return shared::CancelaNotaFiscal(id, tabela, funcionario, true, true);
    };
    return a;
}

// Follows the global pointer at each call instead of keeping a reference. The main connection must
// exist before a handler runs, as the pointer is not tested.
Connection &conexao()
{
    return *shared::ConexaoPrincipal;
}

bool temLinha(const TFormBrowse &janela)
{
    return janela.cdsModulo.active() && !janela.cdsModulo.isEmpty();
}

// A missing column and a null value both give 0, which the callers read as "no invoice" for an id
// and "not converted" for ID_CONVERSAO.
int inteiroDaLinha(const TFormBrowse &janela, const char *campo)
{
    const platform::dataset::Field *f = janela.cdsModulo.findField(QLatin1String(campo));
    return f && !f->isNull() ? int(f->asInteger()) : 0;
}

void mostra(const TRecusa &recusa)
{
    shared::MostraMensagem(recusa.texto, recusa.tipo);
}

// The current sale as stored, with the list's conversion id when it has one.
std::optional<TLinhaNFVenda> vendaAtual(const TFormBrowse &janela)
{
    if (!temLinha(janela))
        return std::nullopt;
    const int id = inteiroDaLinha(janela, "ID_NFVENDA");
    if (id <= 0)
        return std::nullopt;
    // The list may be older than the table, so the decision rests on the row as stored now. A sale
    // deleted meanwhile gives none, and the handlers then do nothing.
    std::optional<TLinhaNFVenda> l = LeLinhaNFVenda(conexao(), id);
    if (l)
        l->idConversao = inteiroDaLinha(janela, "ID_CONVERSAO");
    return l;
}

// Takes the same path as the sale: none when the list is closed or empty, when the id is not above
// 0, or when the row is gone.
std::optional<TLinhaNFCompra> compraAtual(const TFormBrowse &janela)
{
    if (!temLinha(janela))
        return std::nullopt;
    const int id = inteiroDaLinha(janela, "ID_NFCOMPRA");
    if (id <= 0)
        return std::nullopt;
    std::optional<TLinhaNFCompra> l = LeLinhaNFCompra(conexao(), id);
    if (l)
        l->idConversao = inteiroDaLinha(janela, "ID_CONVERSAO");
    return l;
}

// Only a capital "S" switches the parameter on; blanks around it are ignored, and an empty value
// or "s" counts as off.
bool parametroSim(const char *nome)
{
    return shared::LeParametro(conexao(), QLatin1String(nome)).trimmed() == QLatin1String("S");
}

// Runs the action; a failure of the database or of a routine is shown, never left to the event loop.
template <typename F> void protegido(F &&f)
{
    try {
        f();
    } catch (const std::exception &e) {
        shared::MostraMensagem(QString::fromUtf8(e.what()), MessageKind::Error);
    }
}

// A gate in front of an installed handler: the handler runs only when the gate lets it.
using Portao = std::function<bool(TFormBrowse &)>;
// A named type and not a lambda, because colocaPortao must recognise a gate already in place
// through std::function::target and reach the handler behind it.
struct HandlerComPortao
{
    shared::FabricaFormulario anterior;
    Portao portao;
    QWidget *operator()(QWidget *dono) const
    {
        // The registry passes the owner as a plain QWidget. With no browse window there is no row
        // to judge, so neither the gate nor the handler runs.
        auto *janela = qobject_cast<TFormBrowse *>(dono);
        if (!janela)
            return nullptr;
        // Stays false if the gate throws: after the error is shown, the handler behind is not run.
        bool segue = false;
        protegido([&] { segue = portao(*janela); });
        return segue ? anterior(dono) : nullptr;
    }
};

// Puts the gate in front of the handler installed under `nome` (a gate put before is replaced, not
// stacked); nothing when no handler is installed.
void colocaPortao(const QString &nome, Portao portao)
{
    // Registering an empty maker takes the current handler out, so that it can be wrapped and put
    // back under the same name.
    shared::FabricaFormulario atual = shared::RegistraFormulario(nome, {});
    // Unwraps an earlier gate, so installing twice gives gate and handler, not gate, gate and
    // handler. The source lies inside `atual` itself; this works because std::function copies
    // before it releases its old target.
    if (const auto *comPortao = atual.target<HandlerComPortao>())
        atual = comPortao->anterior;
    if (!atual)
        return;
    shared::RegistraFormulario(nome, HandlerComPortao{std::move(atual), std::move(portao)});
}

bool portaoAlteracaoVenda(TFormBrowse &janela)
{
    const std::optional<TLinhaNFVenda> linha = vendaAtual(janela);
    if (!linha)
        return false;
    // Read for the logged employee; an empty or non-numeric value becomes 0 and turns the
    // conversion check off.
    const int convertida = ParametroInteiro(shared::LeParametro(
        conexao(), QStringLiteral("ID_ULTIMA_NFVENDA_CONV"), shared::CodigoFuncionarioLogado));
    const std::optional<TRecusa> recusa = RecusaAlteracaoNFVenda(conexao(), *linha, convertida);
    if (!recusa)
        return true;
    mostra(*recusa);
    // The refusal may rest on a status that the list does not show yet, so the list is brought up
    // to date while keeping its position.
    janela.menuContexto->AtualizaListaMantendoPosicao();
    return false;
}

bool portaoAlteracaoCompra(TFormBrowse &janela)
{
    const std::optional<TLinhaNFCompra> linha = compraAtual(janela);
    if (!linha)
        return false;
    const int convertida = ParametroInteiro(shared::LeParametro(
        conexao(), QStringLiteral("ID_ULTIMA_NFCOMPRA_CONV"), shared::CodigoFuncionarioLogado));
    const TAlteracaoNFCompra r = VerificaAlteracaoNFCompra(conexao(), *linha, convertida);
    if (r.recusa)
        mostra(*r.recusa);
    // The answer is `permitida`, not the absence of a message: a cancelled purchase has neither
    // message nor permission.
    return r.permitida;
}

// The number-voiding dialog of the issuer's services, on the invoice's number, series and model, locked.
void abreInutilizacao(TFormBrowse &janela, const TLinhaNFVenda &linha)
{
    const QString classe = QStringLiteral("TFormInutilizar");
    if (!shared::FormularioInstalado(classe)) {
        shared::MostraMensagem(shared::kTextoNaoDisponivel, MessageKind::Information);
        return;
    }
    // The window has a parent but is owned here: it is destroyed on leaving the function, and a
    // QWidget destroyed first removes itself from its parent, so it is not deleted twice.
    std::unique_ptr<QWidget> form(shared::CriaFormulario(classe, &janela));
    if (!form)
        return;
    // Set before exec, which blocks until the dialog closes. First and last number are equal, so
    // the range covers this one invoice. Qt accepts an unknown property name without an error, so
    // the names must match those the dialog reads.
    form->setProperty("numeroInicial", linha.numero.trimmed());
    form->setProperty("numeroFinal", linha.numero.trimmed());
    form->setProperty("modelo", linha.modelo);
    form->setProperty("serie", linha.serie);
    form->setProperty("bloqueado", true);
    if (auto *dialogo = qobject_cast<QDialog *>(form.get()))
        dialogo->exec();
}

void cancelaVenda(TFormBrowse &janela)
{
    const std::optional<TLinhaNFVenda> linha = vendaAtual(janela);
    if (!linha)
        return;
    TAcoesNotasFiscais &acoes = AcoesNotasFiscais();
    // Decided before the password is asked, so nobody is called to authorise a cancellation that
    // would be refused anyway.
    const TCancelamentoNFVenda d = DecideCancelamentoNFVenda(*linha, parametroSim("NFE_SENHA_CANCELAMENTO"));
    if (d.recusa) {
        mostra(*d.recusa);
        return;
    }
    // A missing supervisor action counts as a denied password, not as a granted one.
    if (d.pedeSupervisor && !(acoes.supervisor && acoes.supervisor()))
        return;
    const int funcionario = shared::CodigoFuncionarioLogado;
    switch (d.via) {
    case TViaCancelamento::BancoDeDados:
        // The step after it runs only when the cancellation answers true, so a failed one leaves
        // the linked records as they were.
        if (acoes.cancelaNota(linha->id, QStringLiteral("NFVENDA"), funcionario))
            shared::LiberaReceitasOticasDoDocumento(conexao(), linha->id);
        break;
    case TViaCancelamento::Inutilizacao:
        abreInutilizacao(janela, *linha);
        break;
    case TViaCancelamento::CancelamentoNFe:
        // The order matters: the status is consulted only after a successful cancellation, so that
        // the query meets the new situation.
        if (acoes.cancelaNFe(conexao(), linha->id)) {
            shared::LiberaReceitasOticasDoDocumento(conexao(), linha->id);
            acoes.consultaSituacao(conexao(), linha->id);
        }
        break;
    case TViaCancelamento::Recusado:
        break;
    }
    // Each route ends here, even when its action failed or the dialog was closed; a refusal or a
    // denied password has already returned.
    janela.menuContexto->AtualizaListaMantendoPosicao();
}

void cancelaCompra(TFormBrowse &janela)
{
    const std::optional<TLinhaNFCompra> linha = compraAtual(janela);
    if (!linha)
        return;
    TAcoesNotasFiscais &acoes = AcoesNotasFiscais();
    // Only model 55 looks for a matching sale-table invoice; other models get 0 and take the
    // database route below.
    const int espelho =
        linha->modelo == QLatin1String("55") ? shared::LocalizaNotaVendaDaCompra(linha->id, &conexao()) : 0;
    if (parametroSim("SENHA_GERENTE_NFV") && !(acoes.supervisor && acoes.supervisor()))
        return;
    if (espelho > 0) {
        // A second, separate password parameter: with both set to "S" and a matching invoice
        // found, the supervisor is asked twice.
        if (parametroSim("NFE_SENHA_CANCELAMENTO") && !(acoes.supervisor && acoes.supervisor()))
            return;
        // Both calls take the id found in the sale table, not the purchase's id; the two tables
        // number their rows apart.
        if (acoes.cancelaNFe(conexao(), espelho))
            acoes.consultaSituacao(conexao(), espelho);
    } else {
        acoes.cancelaNota(linha->id, QStringLiteral("NFCOMPRA"), shared::CodigoFuncionarioLogado);
    }
    janela.menuContexto->AtualizaListaMantendoPosicao();
}

// Only reads and shows, so unlike the cancel handlers it does not reload the list.
void mostraDanfe(TFormBrowse &janela)
{
    const std::optional<TLinhaNFVenda> linha = vendaAtual(janela);
    if (!linha)
        return;
    if (const std::optional<TRecusa> recusa = RecusaDanfe(*linha)) {
        mostra(*recusa);
        return;
    }
    AcoesNotasFiscais().danfe(conexao(), linha->id);
}

// The return of the sale module's current sale ("Devolução Total", `parcial`: "Devolução Parcial"): when the
// automatic return allows it (each refusal shown), the entry invoice returning that sale opens; a model-55
// sale converted from management coupons warns first that the till's entry is reversed apart.
void devolveVenda(TFormBrowse &janela, bool parcial)
{
    const std::optional<TLinhaNFVenda> linha = vendaAtual(janela);
    // The 0 skips the purchase side of the check. That function shows its own refusals, so nothing
    // is added here.
    if (!linha || !PermiteDevolucaoNota(conexao(), linha->id, 0))
        return;
    // A notice only: the return opens afterwards in any case. A partial return skips the coupon
    // lookup altogether.
    if (!parcial && linha->modelo.trimmed() == QLatin1String("55") &&
        shared::NotaConvertidaDeCupom(conexao(), linha->id))
        shared::MostraMensagem(QStringLiteral("Atenção!\rOrigem do documento Pré Venda Gerencial.\rApós a "
                                              "devolução ser confirmada, realize o estorno no caixa."),
                               MessageKind::Information);
    purchase_form::AbreDevolucaoDeVenda(janela, linha->id, parcial);
}

// The grid menu's return items serve both invoice modules: on a sale, its return here; on a purchase, what
// was installed before under the name (the sale window returning the goods to the supplier).
void instalaDevolucao(const QString &nome, bool parcial)
{
    // Must come before the new registration, which takes over the name; the earlier handler lives
    // on as a copy in the lambda.
    shared::FabricaFormulario anterior = shared::RegistraFormulario(nome, {});
    RegistraManipuladorBrowse(nome, [anterior, parcial](TFormBrowse &janela) {
        // The module is tested at each click, because one menu item name serves both lists. Only
        // the sale's branch runs inside `protegido`.
        if (janela.sModulo == QLatin1String("NFVENDA"))
            protegido([&] { devolveVenda(janela, parcial); });
        else if (anterior)
            anterior(&janela);
    });
}

} // namespace

// Built on first use and returned by reference. The handlers fetch it at each click, so an action
// replaced after installation takes effect at once.
TAcoesNotasFiscais &AcoesNotasFiscais()
{
    static TAcoesNotasFiscais a = acoesPadrao();
    return a;
}

void InstalaAcoesNotasFiscais()
{
    // The sales list, when it opens, takes the certificate's serial as the settings hold it now.
    RegistraManipuladorBrowse(QStringLiteral("RecarregaSerieCertificadoNFe"),
                              [](TFormBrowse &) { fiscal::RecarregaNumeroSerieCertificado(conexao()); });
    // Has an effect only if the alteration handler is already registered; otherwise no gate is
    // placed and a handler registered later runs ungated.
    colocaPortao(QStringLiteral("MenuItemAlterarNFVClick"), portaoAlteracaoVenda);
    colocaPortao(QStringLiteral("MenuItemAlterarNFCClick"), portaoAlteracaoCompra);
    RegistraManipuladorBrowse(QStringLiteral("MenuItemCancelarNFVClick"),
                              [](TFormBrowse &janela) { protegido([&] { cancelaVenda(janela); }); });
    RegistraManipuladorBrowse(QStringLiteral("VisualizarDANFE1Click"),
                              [](TFormBrowse &janela) { protegido([&] { mostraDanfe(janela); }); });
    RegistraManipuladorBrowse(QStringLiteral("MenuItemCancelarNFCClick"),
                              [](TFormBrowse &janela) { protegido([&] { cancelaCompra(janela); }); });
    // Both items share one installer; the flag decides whether the coupon notice is considered and
    // how the return opens.
    instalaDevolucao(QStringLiteral("mniDevolucaoNotaClick"), false);
    instalaDevolucao(QStringLiteral("DevoluoPartial1Click"), true);
}

} // namespace tavil::backoffice::document_actions
