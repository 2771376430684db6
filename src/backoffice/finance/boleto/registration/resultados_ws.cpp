#include "backoffice/finance/boleto/registration/resultados_ws.h"

#include "backoffice/finance/banks/tabela_bancos.h"
#include "backoffice/finance/boleto/composition/composicao_boleto.h"
#include "backoffice/finance/boleto/digits/boleto_campos.h"
#include "platform/core/message_hook.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/boleto_numbers.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

using namespace classe_boleto_ws;

QString ChaveBoletoAPI(int banco, const QString &nossoNumero)
{
    const bankfiles::TBanco *b = bankfiles::Banco(QStringLiteral("%1").arg(banco, 3, 10, QLatin1Char('0')));
    return b && b->WebService.ChaveApi ? b->WebService.ChaveApi(nossoNumero.trimmed()) : QString();
}

TResultadoRegistroWS GravaRegistrosWS(platform::db::Connection &conexao, const TBoletoWS &ws,
                                      const TLinhaCarteiraWS &carteira,
                                      std::vector<boleto::TBoletoFR> &boletos, const QString &cnpjEmitente,
                                      bool agrupado)
{
    TResultadoRegistroWS r;
    r.rejeitados = ws.Rejeicoes();
    const int banco = carteira.COD_BANCO.toInt();
    std::vector<boleto::TBoletoFR *> registrados;
    const TListaRetornoWS &lista = ws.ListaRetornoWS();
    for (int i = 0; i < lista.Count(); ++i) {
        const TRetornoWS &ret = *lista.GetObject(i);
        if (ret.LinhaDigitavel.isEmpty())
            continue;
        const QString chave = ChaveBoletoAPI(banco, ret.NossoNumero);
        for (boleto::TBoletoFR &b : boletos) {
            if (b.idBoletoApi.isEmpty() || b.idBoletoApi != chave)
                continue;
            b.nossoNumero = ret.NossoNumero;
            b.nossoNumeroFormatado = boleto::FormataNossoNumero(
                boleto::RegistroDoBoleto(b, carteira.POSTO_BENEFICIARIO, carteira.COD_CEDENTE, cnpjEmitente));
            b.linhaDigitavel = ret.LinhaDigitavel;
            b.codigoBarra = ret.CodigoBarras;
            b.qrCodePix = ret.urlPIX;
            registrados.push_back(&b);
            break;
        }
    }
    {
        platform::db::Transaction t(conexao);
        for (boleto::TBoletoFR *b : registrados) {
            const bool numero = agrupado ? shared::GravaNossoNumeroAgrupado(
                                               conexao, b->nossoNumero, carteira.ID_CTA_CART, b->idCtaRec, &t)
                                         : shared::GravaNossoNumero(conexao, b->nossoNumero,
                                                                    carteira.ID_CTA_CART, b->idCtaRec, &t);
            if (!numero) {
                r.naoGravados.append(b->numeroDocumento);
                continue;
            }
            TBoletoWS::GravarDados(conexao, b->idCtaRec, agrupado, b->linhaDigitavel, b->codigoBarra,
                                   b->qrCodePix, &t);
            ++r.gravados;
        }
        t.commit();
    }
    if (!r.rejeitados.isEmpty())
        shared::MostraMensagem(QStringLiteral("Ocorreu uma falha ao enviar os boletos! \r\n") +
                                   r.rejeitados.join(QStringLiteral("\r\n")),
                               platform::MessageKind::Information);
    return r;
}

} // namespace tavil::backoffice
