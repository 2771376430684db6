// The hints the NFC-e send adds to a failure text: what to check in which registration.
#include "fiscal/issuing/orientacao_cadastro.h"
#include "pos/contingency/funcoes_nfce.h"
#include "pos/nfce/nfce.h"

namespace tavil::pos {

// Builds the advice appended to a failed send's message by matching fixed phrases in that message,
// and tells whether a stored status is final or cancelled from the code lists of TFuncoesNFCe. The
// hints add up in the order they are tested, with the registration hints last.
QString DicasErroNFCe(const QString &mensagem, const std::function<QString(int)> &produtoDoItem)
{
    fiscal::TPedidoOrientacao pedido;
    pedido.documento = fiscal::DocumentoOrientacao::NFCe;
    pedido.mensagem = mensagem;
    pedido.produtoDoItem = produtoDoItem;
    // Captures `pedido` by reference, so these hints and OrientacoesCadastro below work on the
    // same request.
    const auto dica = [&pedido](const QString &titulo, const QStringList &linhas) {
        return fiscal::MontaOrientacao(pedido, titulo, linhas);
    };
    QString r;
    if (mensagem.contains(QStringLiteral("Certificado Digital não encontrado!")))
        r +=
            QStringLiteral("[n]Verifique se o mesmo foi corretamente instalado e/ou encontra-se conectado em "
                           "seu computador");
    const QString diferenca = QStringLiteral("Duplicidade de NF-e, com diferenca na Chave de Acesso");
    // The longer phrase begins with the shorter one, so a key mismatch contains both; the
    // exclusion keeps that message from also getting the status query hint.
    if (mensagem.contains(QLatin1String("Duplicidade de NF-e")) && !mensagem.contains(diferenca))
        r += dica(QStringLiteral("Nota fiscal já consta na base de dados da SEFAZ"),
                  {QStringLiteral("- Utilize a opção para consultar o Status da NFC-e.")});
    if (mensagem.contains(diferenca))
        r += dica(QStringLiteral("Nota fiscal já consta na base de dados da SEFAZ com outra chave de acesso, "
                                 "provavelmente emitida em outro mês."),
                  {QStringLiteral("- Verifique com seu contador")});
    r += fiscal::OrientacoesCadastro(pedido).join(QString());
    return r;
}

bool StatusFinalNFCe(const QString &status)
{
    // Trimmed so that spaces around the stored code do not affect the lookup.
    const QString s = status.trimmed();
    return TFuncoesNFCe::getStatusNFCe_Autorizada().contains(s) ||
           TFuncoesNFCe::getStatusNFCe_Cancelada().contains(s) ||
           TFuncoesNFCe::getStatusNFCe_InutilizadaDenegada().contains(s);
}

// A cancelled status also counts as final in StatusFinalNFCe, so a caller that tells the two apart
// tests this one first.
bool StatusCanceladaNFCe(const QString &status)
{
    return TFuncoesNFCe::getStatusNFCe_Cancelada().contains(status.trimmed());
}

} // namespace tavil::pos
