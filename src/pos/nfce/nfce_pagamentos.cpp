#include "pos/nfce/nfce_pagamentos.h"

#include "fiscal/enums/payment_codes.h"
#include "fiscal/issuing/regras_nfe_venda.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/code_tables.h"
#include "shared/routines/text/numbers.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::pos {

using fiscal::TfscFormaPagamento;
using fiscal::TtpIntegra;
using platform::Currency;

namespace {

// A number as the payment code of the same value: 1 to 5 and 10 to 19 are themselves, any other is "99"
// with the payment form's name.
void codigoNumerico(fiscal::TpagCollectionItem &pag, int numero, const QString &descricao, bool &ok)
{
    if ((numero >= 1 && numero <= 5) || (numero >= 10 && numero <= 19)) {
        bool convertido = false;
        pag.tPag = fiscal::StrToFormaPagamento(convertido,
                                               QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0')));
        ok = ok && convertido;
        return;
    }
    pag.tPag = TfscFormaPagamento::fpOutro;
    pag.xPag = descricao;
}

bool cartao(TfscFormaPagamento t)
{
    return t == TfscFormaPagamento::fpCartaoCredito || t == TfscFormaPagamento::fpCartaoDebito;
}

void adicionaObservacao(fiscal::TNFe &nfe, const QString &campo, const QString &texto)
{
    fiscal::TobsContCollectionItem &obs = nfe.InfAdic.obsCont.New();
    obs.xCampo = campo;
    obs.xTexto = texto;
}

} // namespace

bool PreenchePagamentosNFCe(fiscal::TNFe &nfe, const TDadosVendaPdv &venda, const TDadosPagamentosNFCe &d)
{
    using shared::ApenasNumeros;
    bool ok = true;
    Currency totalPago;
    bool trocoNoDinheiro = false;
    const Currency troco = venda.cabecalho.troco;
    const QDate hoje = d.hoje.isValid() ? d.hoje : QDate::currentDate();
    const QString redeCarteiras = shared::NomeRedeTEF(QStringLiteral("CARDSE"));
    for (const TPagamentoVendaPdv &linha : venda.pagamentos) {
        if (!linha.formaCadastrada || !linha.planoCadastrado)
            continue;
        const int idNFCe = linha.codigoFiscal.trimmed().toInt();
        const QString &descricao = linha.descricao;
        const QString pixAutorizacao = linha.pixAutorizacao.trimmed();
        const QString meio = linha.meio.trimmed();
        const int idNumPag = linha.id;
        const TCartaoPagamentoVendaPdv semCartao;
        const TCartaoPagamentoVendaPdv &dadosCartao = linha.cartao ? *linha.cartao : semCartao;

        // The PIX notes.
        if (idNFCe == 17) {
            adicionaObservacao(nfe, QStringLiteral("tPix"),
                               pixAutorizacao.isEmpty() ? QStringLiteral("1") : QStringLiteral("0"));
            if (!pixAutorizacao.isEmpty())
                adicionaObservacao(nfe, QStringLiteral("idPix"), pixAutorizacao);
        }

        fiscal::TpagCollectionItem &pag = nfe.pag.New();
        if (idNFCe < 1) {
            pag.tPag = TfscFormaPagamento::fpOutro;
            pag.xPag = descricao;
        } else {
            codigoNumerico(pag, idNFCe, descricao, ok);
        }
        const QString parcelas = linha.parcelasPlano.trimmed();
        pag.indPag = (parcelas.isEmpty() || parcelas.toInt() != 0) ? fiscal::TfscIndicadorPagamento::ipPrazo
                                                                   : fiscal::TfscIndicadorPagamento::ipVista;

        // The wallet payment form takes the means of payment it was settled with.
        if (linha.idForma == 14 && !meio.isEmpty()) {
            bool convertido = false;
            pag.tPag = fiscal::StrToFormaPagamento(convertido, meio);
            ok = ok && convertido;
            if (pag.tPag != TfscFormaPagamento::fpOutro)
                pag.xPag.clear();
        }

        // Digital wallets settled through the card network.
        if (cartao(pag.tPag)) {
            if (!redeCarteiras.isEmpty() && dadosCartao.bandeira == redeCarteiras)
                pag.tPag = dadosCartao.administradora.toLower() == QLatin1String("pix")
                               ? TfscFormaPagamento::fpPagamentoInstantaneo
                               : TfscFormaPagamento::fpTransfBancario;
        }

        const Currency valorPago = linha.valor;
        pag.vPag = valorPago;

        // The change, on the first cash row only.
        if (d.versao400) {
            if ((pag.tPag == TfscFormaPagamento::fpDinheiro || cartao(pag.tPag)) &&
                !(nfe.pag.vTroco > Currency()))
                nfe.pag.vTroco = troco;
            if (pag.tPag == TfscFormaPagamento::fpDinheiro && !trocoNoDinheiro) {
                pag.vPag = pag.vPag + nfe.pag.vTroco;
                trocoNoDinheiro = nfe.pag.vTroco > Currency();
            }
        }

        // Card details.
        if (cartao(pag.tPag)) {
            const bool integrado = dadosCartao.formaEnvio != 0;
            pag.tpIntegra = integrado ? TtpIntegra::tiPagIntegrado : TtpIntegra::tiPagNaoIntegrado;
            const QString bandeira = dadosCartao.bandeira.trimmed();
            pag.tBand = bandeira.isEmpty() ? fiscal::TfscBandeiraCartao::bcOutros
                                           : fiscal::BandeiraCartaoPorNome(bandeira);
            const QString tef = linha.tefAutorizacao.trimmed();
            const QString numAut = dadosCartao.numeroAutorizacao.trimmed();
            if (!tef.isEmpty() && dadosCartao.formaEnvio == 1)
                pag.cAut = tef;
            else if (!numAut.isEmpty())
                pag.cAut = numAut;
            const QString documento = ApenasNumeros(dadosCartao.cpfCnpjAdministradora);
            if (!documento.isEmpty())
                pag.CNPJ = documento;
        }

        // The means of payment the row was settled with.
        if (!meio.isEmpty()) {
            pag.xPag.clear();
            codigoNumerico(pag, meio.toInt(), descricao, ok);
        }

        // Rio Grande do Sul: integrated payments.
        if (d.ufEmitente == QLatin1String("RS") && d.decreto56670) {
            const TfscFormaPagamento t = pag.tPag;
            if (cartao(t) && !pag.cAut.isEmpty())
                pag.tpIntegra = TtpIntegra::tiPagIntegrado;
            if (t == TfscFormaPagamento::fpDepositoBancario ||
                t == TfscFormaPagamento::fpPagamentoInstantaneo ||
                t == TfscFormaPagamento::fpTransfBancario || t == TfscFormaPagamento::fpProgramaFidelidade) {
                pag.tpIntegra = TtpIntegra::tiPagIntegrado;
                pag.cAut = shared::FormataNumeroComZeros(idNumPag, 9, 0);
                pag.CNPJ = ApenasNumeros(d.cnpjEmitente);
            }
        }

        // PIX: integrated with its authorisation code, else static.
        if (pag.tPag == TfscFormaPagamento::fpPagamentoInstantaneo) {
            if (!pixAutorizacao.isEmpty() && (hoje >= QDate(2024, 4, 1) || d.homologacao)) {
                pag.cAut = pixAutorizacao.left(128);
                pag.tpIntegra = TtpIntegra::tiPagIntegrado;
                const QString documento = ApenasNumeros(dadosCartao.cpfCnpjAdministradora);
                if (!documento.isEmpty()) {
                    pag.CNPJ = documento;
                } else {
                    shared::MostraMensagem(fiscal::AvisoPixSemCnpjAdministradora(dadosCartao.administradora),
                                           platform::MessageKind::Information);
                    pag.CNPJ = ApenasNumeros(d.cnpjEmitente);
                }
            } else {
                pag.tPag = TfscFormaPagamento::fpPagamentoInstantaneoEstatico;
            }
        }

        // A zero payment of a sale converted from managerial coupons.
        if (pag.vPag == Currency() && d.convertidaDeCupom) {
            pag.vPag = nfe.Total.ICMSTot.vNF;
            pag.tPag = TfscFormaPagamento::fpOutro;
        }
        totalPago = totalPago + valorPago;
    }
    // Payments over the total with no change recorded: the excess goes out as the change, and the total stays
    // what the items add up to.
    if (d.versao400 && totalPago > d.totalNF && !(nfe.pag.vTroco > Currency()))
        nfe.pag.vTroco = totalPago - d.totalNF;
    return ok;
}

} // namespace tavil::pos
