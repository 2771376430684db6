/*
 * Supplies the acquirer integration with its settings, parameter keys, user texts and private key.
 * ConfigStone builds a new TConfigStone from the STONE section on each call, taking plain entries
 * through valor and possibly enciphered ones through segredo. GravaChavePrivadaStone enciphers the
 * private key into the parameters and LeChavePrivadaStone reads it back, while
 * ChavePrivadaStoneDoCaixa prefers the copy held by SessaoStone. On reading, a secret that raises
 * ESegredo is logged and comes back empty, so callers meet an empty text and not that exception.
 */
#include "shared/payments/acquirer/stone_settings.h"

#include <QDebug>

#include "platform/core/format.h"
#include "platform/crypto/secret_cipher.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/system_settings.h"

namespace tavil::shared::acquirer {

namespace {

const QString kSecao = QStringLiteral("STONE");

// Trimming keeps stray spaces around an entry from hiding the "GCM:" prefix from segredo.
QString valor(const QString &chave)
{
    return LeConfiguracaoInstalacao(kSecao, chave).trimmed();
}

// A secret of the installation file: "GCM:..." is deciphered with the installation's key.
QString segredo(const QString &chave)
{
    const QString v = valor(chave);
    // The prefix test is case-sensitive; a value without exactly this prefix is taken as written
    // in clear.
    if (!v.startsWith(QLatin1String("GCM:")))
        return v;
    try {
        // The last argument carries the section and key, for example "STONE/REFERER_ID".
        return platform::DecifraSegredoIni(v, {}, {}, QStringLiteral("STONE/") + chave);
    } catch (const platform::ESegredo &e) {
        qWarning().noquote() << e.mensagem();
        return {};
    }
}

// Removes every trailing slash, so "host//" becomes "host" and a path that begins with a slash, as
// basePedidos does, can follow without doubling it.
QString semBarraFinal(QString texto)
{
    while (texto.endsWith(QLatin1Char('/')))
        texto.chop(1);
    return texto;
}

QString valorMoeda(platform::Currency v)
{
    return platform::FormatFloat(QStringLiteral(",#0.00"), v);
}

} // namespace

TConfigStone ConfigStone()
{
    TConfigStone c;
    c.enderecoRelay = semBarraFinal(valor(QStringLiteral("RELAY_ENDERECO")));
    c.autorizacaoRelay = segredo(QStringLiteral("RELAY_AUTORIZACAO"));
    c.enderecoConciliacao = semBarraFinal(valor(QStringLiteral("CONCILIACAO_ENDERECO")));
    c.tokenConciliacao = segredo(QStringLiteral("CONCILIACAO_TOKEN"));
    c.rawDataConciliacao = segredo(QStringLiteral("CONCILIACAO_RAW_DATA"));
    c.encryptedDataConciliacao = segredo(QStringLiteral("CONCILIACAO_ENCRYPTED_DATA"));
    c.enderecoPedidos = semBarraFinal(valor(QStringLiteral("PEDIDOS_ENDERECO")));
    c.basePedidos = valor(QStringLiteral("PEDIDOS_BASE"));
    c.baseImpressao = valor(QStringLiteral("IMPRESSAO_BASE"));
    c.refererId = segredo(QStringLiteral("REFERER_ID"));
    c.caBundle = valor(QStringLiteral("CA_BUNDLE"));
    bool ok = false;
    const qint64 mb = valor(QStringLiteral("EXTRATO_LIMITE_MB")).toLongLong(&ok);
    // An entry that is empty, not a number, zero or negative falls back to 256 MB, which is
    // 268435456 bytes. The product is computed in qint64, so 4096 MB does not overflow 32 bits.
    c.limiteExtratoBytes = (ok && mb > 0 ? mb : 256) * 1024 * 1024;
    // toInt writes ok afresh, so the outcome of the previous conversion does not carry over.
    // "abc", "0" and "-5" all give 60 seconds.
    const int segundos = valor(QStringLiteral("TEMPO_LIMITE")).toInt(&ok);
    c.tempoLimiteSegundos = ok && segundos > 0 ? segundos : 60;
    return c;
}

// The PARAM_ texts are the names under which values are stored; changing one makes values already
// saved under the old name unreachable.
QString TConst_Stone::PARAM_StoneCode()
{
    return QStringLiteral("STONE_CODE");
}
QString TConst_Stone::PARAM_ChavePrivada_API2_0()
{
    return QStringLiteral("STONE_PRIVATEKEY_2_0");
}
QString TConst_Stone::PARAM_TipoIntegracao_API2_0()
{
    return QStringLiteral("STONE_TIPOINTEGRACAO_2_0");
}
QString TConst_Stone::PARAM_Impressao_POS_API2_0()
{
    return QStringLiteral("STONE_IMPRESSAO_POS");
}

QString TConst_Stone::Desc_PARAM_StoneCode()
{
    return QStringLiteral("Stone Code da empresa para integração com máquininha POS");
}

QString TConst_Stone::Desc_PARAM_ChavePrivada_API2_0()
{
    return QStringLiteral("Chave Privada do estabelecimento gerada pela Stone para a API 2.0");
}

QString TConst_Stone::Desc_PARAM_TipoIntegracao_API2_0()
{
    return QStringLiteral("Tipo da integração Stone:  0 - Listagem de Pedidos; 1 - Pagamento Direto");
}

QString TConst_Stone::Desc_PARAM_Impressao_POS_API2_0()
{
    return QStringLiteral("Define se a impressão será no POS");
}

QString TConst_Stone::Msg_RespostaStone()
{
    return QStringLiteral("Resposta da Stone: \r\n");
}

QString TConst_Stone::Msg_SemInternet(bool bServStone)
{
    return QStringLiteral("Provavelmente sua máquina está sem internet ou o servidor") +
           (bServStone ? QStringLiteral(" da Stone") : QString()) +
           QStringLiteral(" está indisponível no momento.");
}

// The answer is lowered before the search, so the text looked for must stay in lower case. "Host
// not found" matches wherever it stands in sErro.
bool TConst_Stone::Provavel_SemInternet(const QString &sErro)
{
    return sErro.toLower().contains(QLatin1String("host not found"));
}

// Recognises the refusal by its wording alone, again in lower case: "This order is closed."
// matches.
bool TConst_Stone::Pedido_JaCancelado(const QString &sErro)
{
    return sErro.toLower().contains(QLatin1String("this order is closed"));
}

// One part or fewer is no split and gives an empty text, which Msg_Valor_Desmembrado_POS takes as
// nothing to show.
QString TConst_Stone::TextoValorDesmembrado(int iQtd_POS)
{
    if (iQtd_POS <= 1)
        return {};
    return QStringLiteral("Esse pagamento foi desmembrado em ") + QString::number(iQtd_POS) +
           QStringLiteral(" no POS Stone.") + QStringLiteral("\r\n") +
           QStringLiteral("Será desmembrado da mesma forma no Tavil.");
}

QString TConst_Stone::TextoValorDiferente(platform::Currency cValorForma, platform::Currency cValorPOS,
                                          bool bTroco)
{
    if (!(cValorPOS > cValorForma))
        return {};
    QString texto =
        QStringLiteral("O valor pago no POS foi maior que o informado no Tavil.\r\nO valor no Tavil (") +
        valorMoeda(cValorForma) + QStringLiteral(") ") +
        QStringLiteral("será ajustado para o valor pago no POS (") + valorMoeda(cValorPOS) +
        QStringLiteral(").");
    if (bTroco)
        texto += QStringLiteral("\r\n") + QStringLiteral("A diferença (") +
                 valorMoeda(cValorPOS - cValorForma) + QStringLiteral(") será considerada como Troco.");
    return texto;
}

void TConst_Stone::Msg_Valor_Desmembrado_POS(int iQtd_POS)
{
    const QString texto = TextoValorDesmembrado(iQtd_POS);
    if (!texto.isEmpty())
        MostraMensagem(texto, MessageKind::Information);
}

void TConst_Stone::Msg_Valor_Diferente_POS(platform::Currency cValorForma, platform::Currency cValorPOS,
                                           bool bTroco)
{
    const QString texto = TextoValorDiferente(cValorForma, cValorPOS, bTroco);
    if (!texto.isEmpty())
        MostraMensagem(texto, MessageKind::Information);
}

// The hint is added to the acquirer's answer and does not replace it, so the raw text remains at
// the end for diagnosis. With an empty meio the line break before the answer's heading is still
// written.
QString MontaFalhaStone(const QString &inicio, const QString &resposta, const QString &meio)
{
    QString texto = inicio;
    if (TConst_Stone::Provavel_SemInternet(resposta))
        texto += TConst_Stone::Msg_SemInternet(true) + QStringLiteral("\r\n");
    return texto + meio + QStringLiteral("\r\n") + TConst_Stone::Msg_RespostaStone() + resposta;
}

QString LeChavePrivadaStone(platform::db::Connection &conexao)
{
    const QString guardado = LeParametro(conexao, TConst_Stone::PARAM_ChavePrivada_API2_0()).trimmed();
    // The prefix alone tells an enciphered key from one stored in clear, which is returned
    // trimmed.
    if (!guardado.startsWith(QLatin1String("GCM:")))
        return guardado;
    try {
        return platform::DecifraSegredoIni(guardado, {}, {}, TConst_Stone::PARAM_ChavePrivada_API2_0());
    } catch (const platform::ESegredo &e) {
        qWarning().noquote() << e.mensagem();
        return {};
    }
}

// An ESegredo raised while enciphering also returns false, after showing its message, and then
// nothing is written, so the stored key stays as it was. SessaoStone is not touched: a caller that
// changes the key must replace that copy too, since ChavePrivadaStoneDoCaixa prefers it.
bool GravaChavePrivadaStone(platform::db::Connection &conexao, const QString &chave)
{
    QString valorGuardado;
    try {
        valorGuardado = platform::CifraSegredoIni(chave.trimmed(), {}, {});
    } catch (const platform::ESegredo &e) {
        MostraMensagem(e.mensagem(), MessageKind::Error);
        return false;
    }
    return GravaParametroFuncionario(conexao, TConst_Stone::PARAM_ChavePrivada_API2_0(), valorGuardado,
                                     TConst_Stone::Desc_PARAM_ChavePrivada_API2_0(), 0);
}

TSessaoStone &SessaoStone()
{
    // Created at the first call and kept until the program ends; the reference lets every caller
    // see what another one wrote.
    static TSessaoStone sessao;
    return sessao;
}

QString ChavePrivadaStoneDoCaixa()
{
    // An empty copy counts as not loaded. The key read below is not kept in the session, so each
    // call reads the database again while the copy is empty.
    if (!SessaoStone().chavePrivada.isEmpty())
        return SessaoStone().chavePrivada;
    return LeChavePrivadaStone(ConexaoOuPrincipal(nullptr));
}

} // namespace tavil::shared::acquirer
