#pragma once

#include <optional>
#include <vector>

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The card chooser's decisions, without widgets: which card solutions a station offers, in which order,
// which one takes the focus and what each choice returns to the caller.
namespace tavil::shared::pos {

enum class TTEF_POS { tPOS_Mostrar, tPOS_ApenasPOS, tPOS_NaoMostrar };
enum class TTEF_Zoop { tzoop_Mostrar, tzoop_NaoMostrar };

// The options in their placing order.
enum class TSolucaoCartao { TefDial, ClienteSitef, Zoop, POS, Stone, Daxo };

// The active TEF managers (TB_CONFIG_GERENC_TEF, STATUS 'A'): kind 0 is TEF Dial, any other SiTef; a
// later row of a kind overwrites an earlier one. An empty description keeps the panel's own caption.
struct TGerenciadoresAtivos
{
    QString descricaoTefDial, descricaoSitef;
    int sequenciaTefDial = 0, sequenciaSitef = 0;
};
TGerenciadoresAtivos LeGerenciadoresAtivos(platform::db::Connection &conexao);

// The folders whose presence offers the two TEF options: the folder above the request folder of the
// station file's section "TEF" (PASTA_REQ_TEFDIAL, default "/tef_dial/req/" → "/tef_dial"; PASTA_REQ_SITEF,
// default "/Client/Req/" → "/Client").
QString PastaTefDial(const QString &arqIni);
QString PastaClienteSitef(const QString &arqIni);

// Whether the store's Zoop account is set: ZOOP_SELLER_ID and ZOOP_PUBLISHABLE_KEY both filled.
bool ZoopConfigurado(platform::db::Connection &conexao);

// What the station has.
struct TAmbienteSolucoes
{
    bool existePastaTefDial = false;
    bool existePastaClienteSitef = false;
    bool zoopConfigurado = false; // seller id and publishable key set
    bool chaveStone = false;      // the acquirer's private key is set
    bool temTerminaisDaxo = false;
    bool existePromoBin = false; // a promotion bound to the card's BIN applies to the sale
    bool bFuncoesAdm = false;
    TTEF_POS TEF_POS = TTEF_POS::tPOS_Mostrar;
    TTEF_Zoop TEF_Zoop = TTEF_Zoop::tzoop_Mostrar;
    TGerenciadoresAtivos gerenciadores;
    QString ultimaEscolha; // FECHAMENTO/TIPOCARTAO
};

struct TSolucoesOferecidas
{
    std::vector<TSolucaoCartao> opcoes; // top to bottom
    std::optional<TSolucaoCartao> foco; // the last choice, when offered
};

// The options offered, SiTef before TEF Dial when its manager's order is above 0 and lower than TEF
// Dial's (or TEF Dial's manager has none).
TSolucoesOferecidas Configurar_Solucoes(const TAmbienteSolucoes &ambiente);

// The choice's results: sTipoTransacao ("TEF", "ZOOP", "POS", "STONE", "Daxo") and sTipoTEF ("tefdial",
// "sitef" or empty).
QString TipoTransacao(TSolucaoCartao solucao);
QString TipoTEF(TSolucaoCartao solucao);
// The panel's caption ("TEF Dial", "Client Sitef", "Maq. Pravelo", "Venda POS", ...), the TEF ones
// replaced by their manager's description when there is one.
QString CaptionSolucao(TSolucaoCartao solucao, const TGerenciadoresAtivos &gerenciadores);
// The panel's object name (pnTefDial, pnClienteSitef, pnZoop, pnPOS, pnPOS_IntegStone, pnPOS_IntegDaxo).
QString NomePainel(TSolucaoCartao solucao);

} // namespace tavil::shared::pos
