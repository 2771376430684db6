// The sale screen's register windows: the bleed and supply of the register menu, the closing (blind or
// not), the opening dialog and the exchange rates.
#include "pos/sale/ui/main_screen.h"

#include <QLineEdit>

#include "pos/settings/supervisor_rules.h"
#include "pos/shift/exchange_rates.h"
#include "pos/shift/ui/bleed_supply_form.h"
#include "pos/shift/ui/blind_closing_form.h"
#include "pos/shift/ui/cash_opening_form.h"
#include "pos/shift/ui/closing_form.h"
#include "pos/shift/ui/exchange_rates_form.h"
#include "pos/station/pdv.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

// The dialog's sangriaSuprimento call runs only after the supervisor's authorisation; a refusal
// ends the command with no message from here.
void TFormPrincipal::Sangria1Click()
{
    if (AutorizacaoSupervisor(OperacaoSangria))
        sangriaSuprimento(0);
}

void TFormPrincipal::Suprimento1Click()
{
    if (AutorizacaoSupervisor(OperacaoSangria))
        sangriaSuprimento(1);
}

// Shared by both commands: tipo 0 is the bleed and 1 the supply, passed on to the dialog. The till
// is checked before the dialog exists, first that one is configured, then that it is open.
void TFormPrincipal::sangriaSuprimento(int tipo)
{
    // An iCaixa of 0 means no till, so the database is not asked about it.
    if (iCaixa == 0) {
        shared::MostraMensagem(
            QStringLiteral("Nenhum caixa ativo, entre nas configurações e ative os caixas necessários."),
            platform::MessageKind::Information);
        return;
    }
    if (TPdv::CaixaAberto(iCaixa, &m_dm.SQLConnPrincipal) == 0) {
        shared::MostraMensagem(QStringLiteral("O caixa não está aberto."),
                               platform::MessageKind::Information);
        return;
    }
    TfrmSangriaSuprimento dialogo(m_dm.SQLConnPrincipal, tipo, iCaixa, NomeFuncionario,
                                  Configuracoes.sArquivoIni, this);
    m_ganchos.executaModal(dialogo);
    EditComando->setFocus();
}

// Only the parameter value "S", with surrounding spaces ignored, chooses the blind closing; an
// empty or other value gives the ordinary one.
void TFormPrincipal::fechamentoCaixa()
{
    platform::db::Connection &conexao = m_dm.SQLConnPrincipal;
    if (shared::LeParametro(conexao, QStringLiteral("NFCE_FECHAMENTO_CAIXA_CEGAS")).trimmed() ==
        QLatin1String("S")) {
        TfrmFechamentoCego cego(conexao, IdFuncionario, NomeFuncionario, iCaixa, Configuracoes.sArquivoIni,
                                this);
        cego.EhNFCe = true;
        // Set before the window runs, so a closing window that the blind one shows also goes
        // through executaModal.
        cego.mostraFechamento = [this](TFormFechamentoDeCaixa &f) { m_ganchos.executaModal(f); };
        m_ganchos.executaModal(cego);
        // This path returns early, so it needs its own check of the contingency notice, as at the
        // end of the ordinary closing.
        VerificaAvisoContingencia();
        return;
    }
    TFormFechamentoDeCaixa fechamento(conexao, IdFuncionario, NomeFuncionario, iCaixa,
                                      Configuracoes.sArquivoIni, this);
    fechamento.EhNFCe = true;
    m_ganchos.executaModal(fechamento);
    VerificaAvisoContingencia();
}

void TFormPrincipal::AbreCaixa()
{
    TFormAberturaCaixa abertura(m_dm.SQLConnPrincipal, this);
    // The dialog has to know the till and the employee before it runs; the employee goes as text.
    abertura.iCaixa = iCaixa;
    abertura.idFuncionario = QString::number(IdFuncionario);
    m_ganchos.executaModal(abertura);
}

void TFormPrincipal::MostraCotacoes()
{
    if (!ExibeCotacoes(m_dm.SQLConnPrincipal))
        return;
    TfrmCotacoes cotacoes(m_dm.SQLConnPrincipal, this);
    m_ganchos.executaModal(cotacoes);
}

} // namespace tavil::pos
