/*
 * Decides which card solutions a sale can offer, in what order and which one gets the focus, and
 * gives each its texts. Configurar_Solucoes reads nothing itself: its argument carries the folder
 * checks, settings and active managers, the kind of facts the readers above it supply. The
 * remaining functions map a solution to its transaction type, TEF kind, caption and panel name.
 * Those texts are compared elsewhere, as in ModoPOS and in the reading of the last choice, so
 * their spelling and letter case matter.
 */
#include "shared/payments/pos_terminals/solucoes_cartao.h"

#include <algorithm>

#include <QDir>

#include "platform/core/field_type.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/settings/ini_access.h"

namespace tavil::shared::pos {

// Folds the active rows into one record: GERENCIADOR 0 fills the TEF Dial half, any other value
// the SiTef half. With several rows of one kind, the last one read stays.
TGerenciadoresAtivos LeGerenciadoresAtivos(platform::db::Connection &conexao)
{
    TGerenciadoresAtivos r;
    platform::db::Query q(conexao, QStringLiteral("select DESCRICAO, GERENCIADOR, SEQUENCIA from "
                                                  "TB_CONFIG_GERENC_TEF where STATUS = :STATUS"));
    q.param(QStringLiteral("STATUS")).setString(QStringLiteral("A"));
    for (q.open(); !q.eof(); q.next()) {
        const QString descricao = q.field(QStringLiteral("DESCRICAO")).asString();
        const int sequencia = q.field(QStringLiteral("SEQUENCIA")).asInteger();
        if (q.field(QStringLiteral("GERENCIADOR")).asInteger() != 0) {
            r.descricaoSitef = descricao;
            r.sequenciaSitef = sequencia;
        } else {
            r.descricaoTefDial = descricao;
            r.sequenciaTefDial = sequencia;
        }
    }
    return r;
}

namespace {

// Gives the folder above the configured request folder: "/tef_dial/req/" becomes "/tef_dial".
// Without an ini path the default is used.
QString PastaAcima(const QString &arqIni, const QString &chave, const QString &padrao)
{
    QString req = padrao;
    if (!arqIni.isEmpty())
        req = LeParametroIni(arqIni, QStringLiteral("TEF"), chave, platform::ftString, padrao).toString();
    // Cleaning drops the trailing slash; otherwise the cut below would remove only that slash and
    // return the request folder itself.
    QString limpo = QDir::cleanPath(req.trimmed());
    const int barra = limpo.lastIndexOf(QLatin1Char('/'));
    // With no slash, or just the leading one as in "/req", there is no folder above to name and
    // the path is returned as it is.
    if (barra <= 0)
        return limpo;
    return limpo.left(barra);
}

} // namespace

QString PastaTefDial(const QString &arqIni)
{
    return PastaAcima(arqIni, QStringLiteral("PASTA_REQ_TEFDIAL"), QStringLiteral("/tef_dial/req/"));
}

QString PastaClienteSitef(const QString &arqIni)
{
    return PastaAcima(arqIni, QStringLiteral("PASTA_REQ_SITEF"), QStringLiteral("/Client/Req/"));
}

// Blank counts as not set, and the second parameter is read only if the first has text.
bool ZoopConfigurado(platform::db::Connection &conexao)
{
    return !LeParametro(conexao, QStringLiteral("ZOOP_SELLER_ID")).trimmed().isEmpty() &&
           !LeParametro(conexao, QStringLiteral("ZOOP_PUBLISHABLE_KEY")).trimmed().isEmpty();
}

// Tests each solution in a fixed order, then moves SiTef if needed, then picks the focus. An
// existing promotion leaves at most TEF Dial; bFuncoesAdm removes POS, Stone and Daxo; POS-only
// mode removes the two TEF solutions and Zoop but not Stone or Daxo.
TSolucoesOferecidas Configurar_Solucoes(const TAmbienteSolucoes &a)
{
    TSolucoesOferecidas r;
    const bool apenasPOS = a.TEF_POS == TTEF_POS::tPOS_ApenasPOS;
    const bool promo = a.existePromoBin;
    auto oferece = [&](TSolucaoCartao s) {
        switch (s) {
        case TSolucaoCartao::TefDial:
            return !apenasPOS && a.existePastaTefDial;
        case TSolucaoCartao::ClienteSitef:
            return !apenasPOS && a.existePastaClienteSitef && !promo;
        case TSolucaoCartao::Zoop:
            return !apenasPOS && a.TEF_Zoop != TTEF_Zoop::tzoop_NaoMostrar && a.zoopConfigurado && !promo;
        case TSolucaoCartao::POS:
            return !a.bFuncoesAdm && a.TEF_POS != TTEF_POS::tPOS_NaoMostrar && !promo;
        case TSolucaoCartao::Stone:
            return !a.bFuncoesAdm && a.chaveStone && !promo;
        case TSolucaoCartao::Daxo:
            return !a.bFuncoesAdm && a.temTerminaisDaxo && !promo;
        }
        return false;
    };
    for (TSolucaoCartao s : {TSolucaoCartao::TefDial, TSolucaoCartao::ClienteSitef, TSolucaoCartao::Zoop,
                             TSolucaoCartao::POS, TSolucaoCartao::Stone, TSolucaoCartao::Daxo})
        if (oferece(s))
            r.opcoes.push_back(s);

    // SiTef first when its manager comes first.
    const auto &g = a.gerenciadores;
    // The fixed order puts the two TEF solutions at 0 and 1 whenever both are offered, so looking
    // there is enough. Sequence 0 counts as unset: SiTef 1 against Dial 2 or 0 swaps, SiTef 0
    // never does.
    if (r.opcoes.size() >= 2 && r.opcoes[0] == TSolucaoCartao::TefDial &&
        r.opcoes[1] == TSolucaoCartao::ClienteSitef && g.sequenciaSitef > 0 &&
        (g.sequenciaSitef < g.sequenciaTefDial || g.sequenciaTefDial == 0))
        std::swap(r.opcoes[0], r.opcoes[1]);

    // Expects TipoTEF's text for the two TEF solutions and TipoTransacao's for the others; "TEF"
    // alone matches nothing. An empty choice stands for POS.
    const QString &u = a.ultimaEscolha;
    std::optional<TSolucaoCartao> desejada;
    if (u == QLatin1String("tefdial"))
        desejada = TSolucaoCartao::TefDial;
    else if (u == QLatin1String("sitef"))
        desejada = TSolucaoCartao::ClienteSitef;
    else if (u == QLatin1String("ZOOP"))
        desejada = TSolucaoCartao::Zoop;
    else if (u == QLatin1String("STONE"))
        desejada = TSolucaoCartao::Stone;
    else if (u == QLatin1String("Daxo"))
        desejada = TSolucaoCartao::Daxo;
    else if (u.isEmpty() || u == QLatin1String("POS"))
        desejada = TSolucaoCartao::POS;
    // A remembered solution that is no longer offered gets no focus, and none is put in its place.
    if (desejada && std::find(r.opcoes.begin(), r.opcoes.end(), *desejada) != r.opcoes.end())
        r.foco = desejada;
    return r;
}

// Both TEF solutions share "TEF"; TipoTEF tells them apart. "STONE" and "Daxo" are the exact texts
// ModoPOS looks for.
QString TipoTransacao(TSolucaoCartao s)
{
    switch (s) {
    case TSolucaoCartao::TefDial:
    case TSolucaoCartao::ClienteSitef:
        return QStringLiteral("TEF");
    case TSolucaoCartao::Zoop:
        return QStringLiteral("ZOOP");
    case TSolucaoCartao::POS:
        return QStringLiteral("POS");
    case TSolucaoCartao::Stone:
        return QStringLiteral("STONE");
    case TSolucaoCartao::Daxo:
        return QStringLiteral("Daxo");
    }
    return {};
}

// Empty for every solution that is not TEF.
QString TipoTEF(TSolucaoCartao s)
{
    if (s == TSolucaoCartao::TefDial)
        return QStringLiteral("tefdial");
    if (s == TSolucaoCartao::ClienteSitef)
        return QStringLiteral("sitef");
    return {};
}

// The TEF captions come from the active manager's description when there is one; the other
// captions are fixed.
QString CaptionSolucao(TSolucaoCartao s, const TGerenciadoresAtivos &g)
{
    switch (s) {
    case TSolucaoCartao::TefDial:
        return g.descricaoTefDial.isEmpty() ? QStringLiteral("TEF Dial") : g.descricaoTefDial;
    case TSolucaoCartao::ClienteSitef:
        return g.descricaoSitef.isEmpty() ? QStringLiteral("Client Sitef") : g.descricaoSitef;
    case TSolucaoCartao::Zoop:
        return QStringLiteral("Maq. Pravelo");
    case TSolucaoCartao::POS:
        return QStringLiteral("Venda POS");
    case TSolucaoCartao::Stone:
        return QStringLiteral("Venda POS (integrada Stone)");
    case TSolucaoCartao::Daxo:
        return QStringLiteral("Venda POS (integrada Daxo)");
    }
    return {};
}

QString NomePainel(TSolucaoCartao s)
{
    switch (s) {
    case TSolucaoCartao::TefDial:
        return QStringLiteral("pnTefDial");
    case TSolucaoCartao::ClienteSitef:
        return QStringLiteral("pnClienteSitef");
    case TSolucaoCartao::Zoop:
        return QStringLiteral("pnZoop");
    case TSolucaoCartao::POS:
        return QStringLiteral("pnPOS");
    case TSolucaoCartao::Stone:
        return QStringLiteral("pnPOS_IntegStone");
    case TSolucaoCartao::Daxo:
        return QStringLiteral("pnPOS_IntegDaxo");
    }
    return {};
}

} // namespace tavil::shared::pos
