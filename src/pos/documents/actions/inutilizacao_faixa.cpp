// Voiding a range of NFC-e numbers, one number at a time.
#include "pos/documents/actions/inutilizacao_faixa.h"

#include "pos/documents/actions/envio_documento.h"
#include "pos/nfce/nfce.h"

namespace tavil::pos {

namespace {

// Compared with the text of the refusal to recognise the one that ends a run. If the wording here
// and in the voiding code drift apart, a returned refusal would no longer stop the loop and a
// raised one would become a fatal error.
const QString kAcimaDaProxima = QStringLiteral("Não é possível inutilizar uma nota fiscal superior a próxima");

} // namespace

QString RecusaInutilizacao(const QString &numeroInicial, const QString &numeroFinal, const QString &serie,
                           const QString &modelo, const QString &justificativa)
{
    if (numeroInicial.trimmed().isEmpty() || numeroFinal.trimmed().isEmpty() || serie.trimmed().isEmpty() ||
        modelo.trimmed().isEmpty())
        return QStringLiteral("Preencha todos os campos antes de continuar!");
    // Counted after trimming: "Erro de sistema" has exactly 15 characters and passes, while blanks
    // at the ends do not help a shorter text.
    if (justificativa.trimmed().size() < 15)
        return QStringLiteral("Justificativa inválida.\rMínimo 15 caracteres");
    bool okSerie = false;
    serie.trimmed().toInt(&okSerie);
    if (!okSerie)
        return QStringLiteral("Série inválida.");
    // Equal numbers pass, which voids a single one.
    if (numeroFinal.trimmed().toInt() < numeroInicial.trimmed().toInt())
        return QStringLiteral("Número final não pode ser menor que número inicial!");
    return {};
}

TResultadoInutilizacao InutilizaFaixaNFCe(int inicial, int final, int serie, int modelo,
                                          const QString &justificativa, const QString &sAmbiente,
                                          TContextoAcoes &ctx, const std::function<void(int, int)> &progresso,
                                          const std::function<void(int)> &aposInutilizar)
{
    TResultadoInutilizacao r;
    // Both ends count: 10 to 12 gives 3. A final number below the initial one, such as 12 to 10,
    // gives -1, so the loop does not run and the result is empty.
    const int total = final - inicial + 1;
    auto nfce = ctx.novaNFCe();
    for (int i = 0; i < total; ++i) {
        if (progresso)
            progresso(i + 1, total);
        const int numero = inicial + i;
        QString erro;
        try {
            int venda = 0;
            // The same number is passed as both ends, so every number gets its own outcome and one
            // refusal does not affect its neighbours.
            const QString xml = nfce->InutilizarNFCe(numero, numero, serie, modelo, justificativa.trimmed(),
                                                     sAmbiente, venda, false);
            if (!xml.isEmpty()) {
                // The two lists grow together, so the sale at a position in `vendas` belongs to
                // the number at that position in `inutilizadas`. They are filled before the
                // callback: if it raises, the run ends but the voided number stays listed.
                r.inutilizadas << numero;
                r.vendas << venda;
                if (aposInutilizar)
                    aposInutilizar(venda);
                continue;
            }
            // An empty XML is a refusal without an exception; its reason is fetched before another
            // number is tried.
            erro = UltimaMensagemInutilizacaoNFCe();
        } catch (const EGeracaoNFCe &e) {
            erro = e.mensagem();
            // A raised error ends the run as fatal unless it is the above-the-next refusal, which
            // falls through to be listed like a returned one.
            if (!erro.contains(kAcimaDaProxima)) {
                r.erroFatal = TextoErroNFCe(erro);
                break;
            }
        } catch (const std::exception &e) {
            r.erroFatal = QString::fromUtf8(e.what());
            break;
        }
        r.erros << QStringLiteral("Nota: %1 - Erro: %2").arg(numero).arg(erro);
        // Later numbers would be even further above the next one. In a run from 10 to 14 where 13
        // gets this refusal, 13 is listed and 14 is never tried.
        if (erro.contains(kAcimaDaProxima))
            break;
    }
    return r;
}

QString ResumoInutilizacao(const TResultadoInutilizacao &r)
{
    if (r.erros.isEmpty() && r.erroFatal.isEmpty())
        return {};
    QString s = QStringLiteral("Algumas notas não puderam ser inutilizadas. Verifique: \r\r\n") +
                r.erros.join(QLatin1Char('\n'));
    // Only a fatal error adds this part. With 10 and 11 voided before it, the text ends in "10,
    // 11"; a run stopped by the above-the-next refusal shows just its refused lines.
    if (!r.erroFatal.isEmpty()) {
        QStringList feitas;
        for (int n : r.inutilizadas)
            feitas << QString::number(n);
        if (!r.erros.isEmpty())
            s += QLatin1Char('\n');
        s += QStringLiteral("Processo interrompido: ") + r.erroFatal;
        if (!feitas.isEmpty())
            s += QStringLiteral("\rNotas inutilizadas antes do erro: ") + feitas.join(QStringLiteral(", "));
    }
    return s;
}

QString TextoProgressoInutilizacao(int i, int n)
{
    return QStringLiteral("Aguarde. Processando NFCes: %1/%2").arg(i).arg(n);
}

} // namespace tavil::pos
