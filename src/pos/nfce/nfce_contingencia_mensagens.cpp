// The cashier's texts of the contingency road: a send that failed, a contingency receipt not printed and the
// result of the resend.
#include "fiscal/webservices/causa_falha_transmissao.h"
#include "pos/nfce/nfce_contingencia_offline.h"

namespace tavil::pos {

namespace {

// Builds the texts shown to the cashier when a note could not be sent, when a contingency receipt
// was not printed, and after a resend. The functions only assemble strings from what they are
// given: they show nothing and change nothing. The menu entry below is shared, so each text that
// sends the cashier there names it the same way.
const QString kF7 = QStringLiteral("\"F7 - Vendas Emitidas\"");

} // namespace

// The advice depends on whether CausaFalhaTransmissao recognises the error. A known cause is named
// in the first sentence and leads to the connection and contingency steps; an empty one means the
// note itself may need correcting, so the cashier is pointed to the system message. That message
// closes the text in both cases.
QString MensagemFalhaEnvioNFCe(const QString &erro)
{
    const QString causa = fiscal::CausaFalhaTransmissao(erro);
    QString t = QStringLiteral("Não foi possível emitir a NFC-e");
    if (!causa.isEmpty())
        t += QStringLiteral(": ") + causa;
    t += QStringLiteral(".\rA venda foi gravada e a nota ficou pendente de transmissão.\r\r");
    if (!causa.isEmpty())
        t += QStringLiteral(
                 "O que fazer: verifique a conexão desta estação com a internet e transmita a nota em ") +
             kF7 +
             QStringLiteral(" (\"Enviar NFCe\"). Se a SEFAZ continuar sem responder, entre em contingência "
                            "off-line no menu do caixa, \"Contingência\" (\"Iniciar Contingência\").");
    else
        t += QStringLiteral("O que fazer: corrija o que a mensagem abaixo indica e transmita a nota em ") +
             kF7 + QStringLiteral(" (\"Enviar NFCe\").");
    return t + QStringLiteral("\r\rMensagem do sistema:\r") + erro.trimmed();
}

QString MensagemCupomContingenciaNaoImpresso(const QString &erro)
{
    return QStringLiteral(
               "A venda foi gravada e a NFC-e emitida em contingência off-line, mas o cupom não foi "
               "impresso:\r") +
           erro.trimmed() +
           QStringLiteral(
               "\r\rO cupom de uma nota em contingência deve ser entregue ao consumidor: configure a "
               "impressora em \"Configurações\" (\"Impressão\") e imprima-o em ") +
           kF7 + QStringLiteral(", na nota, \"Imprimir NFCe\".");
}

// The counts come from different members: Enviados is a number kept by the caller, while the
// others are the sizes of their lists. Sections for empty lists are left out.
QString ResumoReenvioNFCe(const TReenvioNFCe &r)
{
    // With nothing sent the summary ends here and the lists are not looked at. bPendentes only
    // selects between the wording for pending notes and that for contingency notes.
    if (r.Enviados == 0)
        return r.bPendentes
                   ? QStringLiteral("Nenhuma nota foi enviada.\r\nTodas possuem itens com quantidade "
                                    "insuficiente em estoque.")
                   : QStringLiteral("Nenhuma nota gerada em contingência foi enviada.\r\nTodas possuem "
                                    "itens com quantidade insuficiente em estoque.");
    QStringList partes;
    QString resultado = QStringLiteral("Notas transmitidas à SEFAZ: %1\r\nAutorizadas: %2")
                            .arg(r.Enviados)
                            .arg(r.Autorizadas.size());
    // The count is filled in before the reasons are appended, so a percent sign inside a reason is
    // not taken for a placeholder. With 5 sent, 3 authorised and 1 rejected, the text reads 5, 3
    // and then "Rejeitadas: 1" with its reason.
    if (!r.Rejeitadas.isEmpty())
        resultado += QStringLiteral("\r\nRejeitadas: %1\r\n").arg(r.Rejeitadas.size()) +
                     r.Rejeitadas.join(QStringLiteral("\r\n")) +
                     QStringLiteral("\r\nCorrija o motivo da rejeição e transmita a nota de novo em ") + kF7 +
                     QLatin1Char('.');
    if (!r.NaoTransmitidas.isEmpty())
        resultado += QStringLiteral("\r\nSem resposta da SEFAZ: %1\r\n").arg(r.NaoTransmitidas.size()) +
                     r.NaoTransmitidas.join(QStringLiteral("\r\n")) +
                     QStringLiteral("\r\nEssas notas continuam pendentes: verifique a conexão e transmita-as "
                                    "de novo em ") +
                     kF7 + QLatin1Char('.');
    // The summary comes first and each entry of Faltas follows after a blank line. Without entries
    // the join returns the summary alone, with no trailing breaks.
    partes << resultado;
    partes += r.Faltas;
    return partes.join(QStringLiteral("\r\n\r\n"));
}

} // namespace tavil::pos
