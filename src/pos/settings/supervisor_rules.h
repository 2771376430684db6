#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include "platform/core/currency.h"
#include "platform/core/message_hook.h"

namespace tavil::platform::db {
class Connection;
}

// Which operations of the point of sale ask for a supervisor's or manager's password, and the checks a
// save of the settings window runs before it writes anything.
namespace tavil::pos {

class TValoresConfiguracao;

// Operation codes of AutorizacaoSupervisor.
enum TOperacaoSupervisor : int {
    OperacaoSempre = 0,       // always asks
    OperacaoGeral = 1,        // guarded by the master switch alone
    OperacaoCancelamento = 2, // cancelling or voiding documents, the open sale, an item
    OperacaoDesconto = 8,     // a discount, with its percentage
    OperacaoSangria = 16      // bleed and supply
};

// The five boxes of SUPERVISOR/ID: 1 master switch, 2 documents, 4 every discount, 8 discounts above the
// ceiling, 16 bleed/supply.
struct TFlagsSupervisor
{
    bool bSolicitarSenha = false;
    bool bCancelamentoDocumentos = false;
    bool bTodosDescontos = false;
    bool bDescontosAcimaTeto = false;
    bool bSangriaSuprimento = false;
    bool operator==(const TFlagsSupervisor &) const = default;
};

// An ID the window never writes (below 0, above 31) counts as every flag on (and is logged by the check).
bool IdSupervisorValido(int id);
TFlagsSupervisor DecodificaIdSupervisor(int id);
// 0 with the master switch off, else 1 plus the other flags that are on.
int CodificaIdSupervisor(const TFlagsSupervisor &flags);

// The password prompt the check shows when an operation needs it: true when a valid password was typed.
class IPedidoSenhaSupervisor
{
public:
    virtual ~IPedidoSenhaSupervisor() = default;
    virtual bool confirmaSenha() = 0;
};

// Whether the operation may go on under the station's flags `id` and ceiling `teto` (percent). Code 0
// always asks; flag 16 asks for code 16; flag 8 asks for code 8 above the ceiling; flag 4 for every
// discount; flag 2 for code 2; flag 1 for code 1. When something asks, the prompt decides.
bool AutorizacaoSupervisor(int iCodigo, platform::Currency percentual, int id, int teto,
                           IPedidoSenhaSupervisor &pedido);

// The program's prompt (the point of sale installs the supervisor dialog); none installed: refused.
void DefinePedidoSenhaSupervisor(std::shared_ptr<IPedidoSenhaSupervisor> pedido);
// The program's prompt shown at once (settings pages and checks that always ask); none installed: false.
bool ConfirmaSenhaSupervisor();
// The same check with SUPERVISOR/ID and Teto of this station's tavilcfe.ini (an absent file: 0 and 0) and
// the program's prompt.
bool AutorizacaoSupervisor(int iCodigo, platform::Currency percentual = {});

// A save check that failed: its message, how it is shown, and the page (and control) to show.
struct TFalhaVerificacao
{
    int numero = 0; // 1 to 6, in the order the checks run
    QString mensagem;
    platform::MessageKind tipo = platform::MessageKind::Information;
    bool caixaAtencao = false;        // a message box captioned "Atenção" with the information icon
    bool pedeSenhaSupervisor = false; // the supervisor prompt follows; accepted: the page is shown
    QString pagina;
    QString controle;
};

// The six checks of a save over the values about to be written and the page's five supervisor boxes
// (before encoding: a box can be on while the master switch is off). The first that fails is returned.
std::optional<TFalhaVerificacao> VerificaGravacaoConfiguracoes(const TValoresConfiguracao &valores,
                                                               const TFlagsSupervisor &caixas);

// A time of the mask "!99:99;1;_": empty when only blanks and ":"; valid when HH:MM is a time of day.
bool HorarioVazio(const QString &texto);
bool HorarioValido(const QString &texto);

// The accounts offered for bleed and supply: active chart entries with a code of 13 characters or more,
// not under "1.01.01.02." or "1.01.01.07.", not ID 5, by code.
struct TContaSangria
{
    int idContaPlano = 0;
    QString codigo;
    QString descricao;
};
std::vector<TContaSangria> ContasSangriaSuprimento(platform::db::Connection &conexao);

} // namespace tavil::pos
