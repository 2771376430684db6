/*
 * Decides from the dates and texts passed in whether a day's card statement may be fetched, and
 * words the refusal or question to show. The two checks test their cases in order and stop at the
 * first that applies; a default VerificacaoDownload means permitted. Neither reads the clock or
 * the database, so the caller supplies the reconciled days and the current time. The help address
 * is looked up separately, from settings.
 */
#include "backoffice/finance/cards/card_recon_download.h"

#include "shared/routines/settings/system_settings.h"

namespace tavil::backoffice {

namespace {

QString dma(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

VerificacaoDownload recusa(const QString &mensagem, const QDate &sugerido = QDate())
{
    return VerificacaoDownload{VerificacaoDownload::Recusado, mensagem, sugerido};
}

QString aguarde() { return QStringLiteral("Aguarde até o horário informado ou ") + QStringLiteral("Informe outra data").toLower() + QStringLiteral("."); }

} // namespace

VerificacaoDownload VerificaSequenciaDownload(const QString &administradora, const QDate &dia,
                                              const QDate &primeiroDia, const QDate &ultimoDia)
{
    if (administradora.toLower() != QLatin1String("stone"))
        return VerificacaoDownload{VerificacaoDownload::FocoAdministradora,
                                   QStringLiteral("Opção disponível apenas para a Administradora Stone."), QDate()};
    // Without a first day there is no sequence to compare with, so the question is returned before
    // the date tests and ultimoDia is not looked at.
    if (!primeiroDia.isValid())
        return VerificacaoDownload{VerificacaoDownload::ConfirmaPrimeiroDia,
                                   QStringLiteral("A conciliação precisa ser feita em dias sequenciais.\r\nOs dias "
                                                  "anteriores a esse não poderão mais ser conciliados.\r\n\r\nConfirma "
                                                  "que esse será o primeiro dia conciliado?"),
                                   QDate()};
    if (dia < primeiroDia)
        return recusa(QStringLiteral("O primeiro dia conciliado foi ") + dma(primeiroDia)
                      + QStringLiteral(".\r\nNão é permitido conciliar dias anteriores a esse."));
    // With 10/03 as the last day, 11/03 passes and 12/03 is refused with 11/03 suggested. Days
    // from the first to the last pass as well, so a reconciled day can be repeated. With no last
    // day this limit does not apply.
    if (ultimoDia.isValid() && dia > ultimoDia.addDays(1))
        return recusa(QStringLiteral("A conciliação deve ser feita em dias sequenciais.\r\nO último dia conciliado foi ")
                          + dma(ultimoDia) + QStringLiteral(".\r\nO próximo deve ser ") + dma(ultimoDia.addDays(1))
                          + QStringLiteral("."),
                      ultimoDia.addDays(1));
    return VerificacaoDownload{};
}

VerificacaoDownload VerificaDisponibilidadeArquivo(const QDate &dia, const QDateTime &agora,
                                                   const QTime &horaDisponivel, const QString &msgHora)
{
    const QDate hoje = agora.date();
    if (dia > hoje)
        return recusa(QStringLiteral("Data futura não é permitida.\r\nInforme outra data."));
    if (dia == hoje)
        return recusa(QStringLiteral("O arquivo de hoje só estará disponível amanhã ") + msgHora
                      + QStringLiteral(".\r\n") + aguarde());
    // Only yesterday depends on the hour: with 05:00 as the limit, 04:59 is refused and 05:00
    // passes. Older days pass at any time.
    if (dia == hoje.addDays(-1) && agora.time() < horaDisponivel)
        return recusa(QStringLiteral("O arquivo de ontem só estará disponível ") + msgHora + QStringLiteral(".\r\n")
                      + aguarde());
    return VerificacaoDownload{};
}

QString EnderecoArtigoIntegracao()
{
    const QString artigo =
        shared::LeConfiguracaoInstalacao(QStringLiteral("STONE"), QStringLiteral("ARTIGO_INTEGRACAO")).trimmed();
    // The setting is trimmed first, so one holding only blanks also falls back to the maker's
    // site.
    return artigo.isEmpty() ? shared::LeConfiguracaoSistema().siteFabricante.trimmed() : artigo;
}

} // namespace tavil::backoffice
