/*
 * Checks a request to void a range of NF-e numbers and sends it one number at a time.
 * RecusaInutilizacao tests the typed fields; InutilizaFaixa repeats that test, walks the range and
 * gathers a line per failed number; MensagemFimInutilizacao turns those lines into the closing
 * text.
 */
#include "issuer/actions/inutilizacao_nfe.h"

#include "fiscal/issuing/inutiliza_numero_nfe.h"

namespace tavil::issuer {

QString RecusaInutilizacao(const TPedidoInutilizacao &p, TCampoInutilizacao *campo)
{
    if (campo)
        *campo = TCampoInutilizacao::Nenhum;
    if (p.numeroInicial.trimmed().isEmpty() || p.numeroFinal.trimmed().isEmpty() ||
        p.serie.trimmed().isEmpty() || p.modelo.trimmed().isEmpty())
        return QStringLiteral("Preencha todos os campos antes de continuar!");
    // Blanks at either end do not count towards the 15 characters.
    if (p.justificativa.trimmed().size() < 15)
        return QStringLiteral("Justificativa inválida.\rMínimo 15 caracteres");
    bool okI = false, okF = false, okS = false, okM = false;
    const int inicial = p.numeroInicial.trimmed().toInt(&okI);
    const int final_ = p.numeroFinal.trimmed().toInt(&okF);
    p.serie.trimmed().toInt(&okS);
    p.modelo.trimmed().toInt(&okM);
    // toInt also fails on values beyond the int range. Series and model need only be whole
    // numbers, so series 0 passes, while note numbers start at 1.
    if (!okI || !okF || !okS || !okM || inicial <= 0 || final_ <= 0)
        return QStringLiteral("Informe números válidos de nota, série e modelo.");
    if (final_ < inicial) {
        if (campo)
            *campo = TCampoInutilizacao::NumeroFinal;
        return QStringLiteral("Número final não pode ser menor que número inicial!");
    }
    return {};
}

bool InutilizaNumeracaoNFe(platform::db::Connection &conexao, int numero, int serie, int modelo,
                           const QString &justificativa, QString &erro)
{
    const bool ok = fiscal::InutilizaNumeroNFe(conexao, numero, serie, modelo, justificativa, false);
    erro = ok ? QString() : fiscal::MensagemInutilizacao;
    return ok;
}

QStringList InutilizaFaixa(const TPedidoInutilizacao &p, const TInutilizaNumero &inutiliza,
                           const std::function<void(int, int)> &progresso)
{
    QStringList falhas;
    // A refused request also gives an empty list, so RecusaInutilizacao must be asked beforehand
    // to tell it from full success.
    if (!RecusaInutilizacao(p).isEmpty())
        return falhas;
    const int inicial = p.numeroInicial.trimmed().toInt();
    const int final_ = p.numeroFinal.trimmed().toInt();
    // Both ends count: 10 to 12 gives 3, reported as 1, 2 and 3 of 3.
    const int total = final_ - inicial + 1;
    for (int n = inicial; n <= final_; ++n) {
        if (progresso)
            progresso(n - inicial + 1, total);
        QString erro;
        if (inutiliza(n, erro))
            continue;
        falhas << QStringLiteral("Nota: %1 - Erro: %2").arg(n).arg(erro);
        // Later numbers are higher still and would meet the same answer, so the loop ends after
        // noting this one.
        if (erro.contains(QStringLiteral("Não é possível inutilizar uma nota fiscal superior a próxima")))
            break;
    }
    return falhas;
}

QString MensagemFimInutilizacao(const QStringList &falhas)
{
    if (falhas.isEmpty())
        return QStringLiteral("Processo finalizado com sucesso.");
    return QStringLiteral("Algumas notas não puderam ser inutilizadas. Verifique: \r\r\n") +
           falhas.join(QLatin1Char('\r'));
}

} // namespace tavil::issuer
