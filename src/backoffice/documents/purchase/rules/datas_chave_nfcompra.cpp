/*
 * Holds the checks a purchase header runs on typed dates, times, access keys and the producer's
 * month and year. The functions keep no state and report through their return value, leaving
 * messages to the caller; only PaginaConsultaChave reads anything outside its arguments, a page
 * from the installation settings.
 */
#include "backoffice/documents/purchase/rules/datas_chave_nfcompra.h"

#include <QTime>

#include "shared/routines/business/access_key_check.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::purchase_form {

std::optional<QDate> DataDigitada(const QString &texto)
{
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

bool HoraDigitadaValida(const QString &texto)
{
    const QString t = texto.trimmed();
    return QTime::fromString(t, QStringLiteral("HH:mm:ss")).isValid() ||
           QTime::fromString(t, QStringLiteral("HH:mm")).isValid();
}

bool DatasInvertidas(const QDate &emissao, const QDate &entrada)
{
    return emissao.isValid() && entrada.isValid() && entrada < emissao;
}

QString ChaveColada(const QString &texto)
{
    return shared::ApenasNumeros(texto);
}

bool ChaveCompleta(const QString &texto)
{
    // Separators are ignored here, while ChaveDigitadaValida hands the key check the trimmed text
    // with its separators still in it.
    return shared::ApenasNumeros(texto).size() == 44;
}

bool ChaveDigitadaValida(const QString &texto)
{
    const QString chave = texto.trimmed();
    return chave.isEmpty() || shared::ValidaChaveAcesso(chave);
}

std::optional<QString> PaginaConsultaChave(const QString &chave)
{
    // State (2), year and month (4) and CNPJ (14) precede the model in an access key, so it starts
    // at index 20. A shorter text yields an empty model and ends in nullopt.
    const QString modelo = chave.trimmed().mid(20, 2);
    QString chaveConfig;
    if (modelo == QLatin1String("55"))
        chaveConfig = QStringLiteral("CHAVE_NFE");
    else if (modelo == QLatin1String("57"))
        chaveConfig = QStringLiteral("CHAVE_CTE");
    else
        return std::nullopt;
    const QString pagina = shared::LeConfiguracaoInstalacao(QStringLiteral("CONSULTAS"), chaveConfig);
    if (pagina.trimmed().isEmpty())
        return std::nullopt;
    return pagina.trimmed();
}

QString AnoMesProdutorPadrao(const QDate &emissao)
{
    return emissao.toString(QStringLiteral("MM/yyyy"));
}

bool AnoMesProdutorValido(const QString &texto, int anoEmissao, int anoServidor)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == QLatin1String("/"))
        return true;
    bool okAno = false, okMes = false;
    // Fixed positions: "03/2024" gives month "03" and year "2024". With emission and server both
    // in 2024, 2023 and 2024 pass and 2025 fails on the server's year.
    const int ano = t.mid(3, 4).toInt(&okAno);
    const int mes = t.left(2).toInt(&okMes);
    if (!okAno || ano < anoEmissao - 1 || ano > anoEmissao + 1 || ano > anoServidor)
        return false;
    return okMes && mes >= 1 && mes <= 12;
}

} // namespace tavil::backoffice::purchase_form
