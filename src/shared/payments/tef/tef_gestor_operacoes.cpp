// The gestor's operations: each starts its request, fills it and runs the exchange.
#include "platform/core/format.h"
#include "shared/payments/tef/tef_componente.h"
#include "shared/payments/tef/tef_gestor.h"

namespace tavil::shared::tef {

void TFscTEFDClass::ATV()
{
    IniciarRequisicao(QStringLiteral("ATV"));
    FinalizarRequisicao();
}

bool TFscTEFDClass::ExecutaTransacaoComResposta()
{
    ComplementarRequisicao();
    FinalizarRequisicao();
    LerRespostaRequisicao();
    const bool result = m_resp->TransacaoAprovada();
    try {
        ProcessarResposta();
    } catch (...) {
        FinalizarResposta(true);
        throw;
    }
    FinalizarResposta(true);
    return result;
}

bool TFscTEFDClass::ADM()
{
    IniciarRequisicao(QStringLiteral("ADM"));
    return ExecutaTransacaoComResposta();
}

bool TFscTEFDClass::CRT(Currency valor, const QString &indiceFPG_ECF, const QString &documentoVinculado,
                        int moeda)
{
    IniciarRequisicao(QStringLiteral("CRT"));
    ValidarValorTransacao(valor);
    m_req.SetDocumentoVinculado(documentoVinculado);
    m_req.SetValorTotal(valor);
    m_req.SetMoeda(moeda);
    ComplementarRequisicao();
    FinalizarRequisicao();
    return ProcessarRespostaPagamento(indiceFPG_ECF, valor);
}

bool TFscTEFDClass::CHQ(Currency valor, const QString &indiceFPG_ECF, const QString &documentoVinculado,
                        const QString &cmc7, QChar tipoPessoa, const QString &documentoPessoa,
                        TDateTime dataCheque, const QString &banco, const QString &agencia,
                        const QString &agenciaDC, const QString &conta, const QString &contaDC,
                        const QString &cheque, const QString &chequeDC, const QString &)
{
    IniciarRequisicao(QStringLiteral("CHQ"));
    ValidarValorTransacao(valor);
    m_req.SetDocumentoVinculado(documentoVinculado);
    m_req.SetValorTotal(valor);
    m_req.SetCMC7(cmc7);
    if (!tipoPessoa.isSpace())
        m_req.SetTipoPessoa(tipoPessoa);
    m_req.SetDocumentoPessoa(documentoPessoa);
    m_req.SetDataCheque(dataCheque);
    m_req.SetBanco(banco);
    m_req.SetAgencia(agencia);
    m_req.SetAgenciaDC(agenciaDC);
    m_req.SetConta(conta);
    m_req.SetContaDC(contaDC);
    m_req.SetCheque(cheque);
    m_req.SetChequeDC(chequeDC);
    m_req.SetMoeda(0);
    ComplementarRequisicao();
    FinalizarRequisicao();
    LerRespostaRequisicao();
    std::exception_ptr erro;
    if (m_resp->QtdLinhasComprovante <= 0 && m_resp->StatusTransacao == QLatin1String("0")) {
        try {
            ProcessarResposta();
        } catch (...) {
            erro = std::current_exception();
        }
    }
    const bool result = ProcessarRespostaPagamento(indiceFPG_ECF, valor);
    if (erro)
        std::rethrow_exception(erro);
    return result;
}

bool TFscTEFDClass::CDP(const QString &entidadeCliente, QString &resposta)
{
    IniciarRequisicao(QStringLiteral("CDP"));
    m_req.GravaInformacao(6, 0, entidadeCliente);
    bool result = false;
    try {
        ComplementarRequisicao();
        FinalizarRequisicao();
        LerRespostaRequisicao();
        resposta = m_resp->DocumentoPessoa;
        result = m_resp->TransacaoAprovada();
    } catch (...) {
        FinalizarResposta(true);
        throw;
    }
    FinalizarResposta(true);
    return result;
}

void TFscTEFDClass::CNF()
{
    const QString rede = m_resp->Rede, nsu = m_resp->NSU, fin = m_resp->Finalizacao,
                  doc = m_resp->DocumentoVinculado;
    CNF(rede, nsu, fin, doc);
}

void TFscTEFDClass::CNF(const QString &rede, const QString &nsu, const QString &finalizacao,
                        const QString &documentoVinculado)
{
    IniciarRequisicao(QStringLiteral("CNF"));
    m_req.SetDocumentoVinculado(documentoVinculado);
    m_req.SetRede(rede);
    m_req.SetNSU(nsu);
    m_req.SetFinalizacao(finalizacao);
    FinalizarRequisicao();
}

void TFscTEFDClass::NCN()
{
    const QString rede = m_resp->Rede, nsu = m_resp->NSU, fin = m_resp->Finalizacao,
                  doc = m_resp->DocumentoVinculado;
    NCN(rede, nsu, fin, m_resp->ValorTotal, doc);
}

void TFscTEFDClass::NCN(const QString &rede, const QString &nsu, const QString &finalizacao, Currency valor,
                        const QString &documentoVinculado)
{
    IniciarRequisicao(QStringLiteral("NCN"));
    m_req.SetDocumentoVinculado(documentoVinculado);
    m_req.SetRede(rede);
    m_req.SetNSU(nsu);
    m_req.SetFinalizacao(finalizacao);
    FinalizarRequisicao();
    if (m_tipo == gpTefAuttar)
        return;
    QString detalhes;
    if (!rede.isEmpty())
        detalhes += QStringLiteral("Rede: ") + rede + QStringLiteral("\r\n");
    if (!nsu.isEmpty())
        detalhes += QStringLiteral("NSU: ") + nsu + QStringLiteral("\r\n");
    if (valor != 0)
        detalhes += QStringLiteral("Valor: ") + platform::FormatFloat(QStringLiteral("0.00"), valor) +
                    QStringLiteral("\r\n");
    m_dono->DoExibeMsg(opmOK, QStringLiteral("Última Transação TEF foi cancelada") +
                                  (detalhes.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + detalhes));
}

bool TFscTEFDClass::CNC()
{
    TFscTEFDRespTXT copia;
    copia.Assign(*m_resp);
    IniciarRequisicao(QStringLiteral("CNC"));
    m_req.SetDocumentoVinculado(copia.DocumentoVinculado);
    m_req.SetValorTotal(copia.ValorTotal);
    m_req.SetCMC7(copia.CMC7);
    if (!copia.TipoPessoa.isSpace())
        m_req.SetTipoPessoa(copia.TipoPessoa);
    m_req.SetDocumentoPessoa(copia.DocumentoPessoa);
    m_req.SetDataCheque(copia.DataCheque);
    m_req.SetRede(copia.Rede);
    m_req.SetNSU(copia.NSU);
    m_req.SetDataHoraTransacaoComprovante(copia.DataHoraTransacaoComprovante);
    m_req.SetCodigoAutorizacaoTransacao(copia.CodigoAutorizacaoTransacao);
    m_req.SetBanco(copia.Banco);
    m_req.SetAgencia(copia.Agencia);
    m_req.SetAgenciaDC(copia.AgenciaDC);
    m_req.SetConta(copia.Conta);
    m_req.SetContaDC(copia.ContaDC);
    m_req.SetCheque(copia.Cheque);
    m_req.SetChequeDC(copia.ChequeDC);
    m_req.SetMoeda(copia.Moeda);
    return ExecutaTransacaoComResposta();
}

bool TFscTEFDClass::CNC(const QString &rede, const QString &nsu, TDateTime dataHoraTransacao, Currency valor,
                        const QString &codigoAutorizacaoTransacao)
{
    IniciarRequisicao(QStringLiteral("CNC"));
    m_req.SetValorTotal(valor);
    m_req.SetRede(rede);
    m_req.SetNSU(nsu);
    m_req.SetDataHoraTransacaoComprovante(dataHoraTransacao);
    if (!codigoAutorizacaoTransacao.isEmpty())
        m_req.SetCodigoAutorizacaoTransacao(codigoAutorizacaoTransacao);
    return ExecutaTransacaoComResposta();
}

bool TFscTEFDClass::PRE(Currency valor, const QString &documentoVinculado, int moeda)
{
    IniciarRequisicao(QStringLiteral("PRE"));
    m_req.SetDocumentoVinculado(documentoVinculado);
    m_req.SetValorTotal(valor);
    m_req.SetMoeda(moeda);
    return ExecutaTransacaoComResposta();
}

void TFscTEFDClass::ExibirMensagemPinPad(const QString &)
{
    throw EFscTEFDErro(QStringLiteral("ExibirMensagemPinPad não disponível para: ") + NomeClasse());
}

} // namespace tavil::shared::tef
