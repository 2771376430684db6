/*
 * Keeps the card fee rates of a report in an INI file, driven by one fixed table that pairs each
 * rate with its key and starting value. Reading and saving exchange the rates as a list of texts
 * in table order, so a position in the list identifies the rate. Number checks are separate from
 * saving: a caller should look for an invalid text before it writes the list.
 */
#include "backoffice/reports/accounts/card_fees.h"

#include <QDir>
#include <QRegularExpression>

#include "platform/core/program_folder.h"
#include "platform/ini/ini_file.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

// The order is a contract: the lists read and saved here use the same indexes, so moving a row
// means moving its text everywhere. The texts are UTF-8, and the starting values use a decimal
// comma like the typed ones.
const std::array<TTaxaCartaoRel, kQuantidadeTaxasCartao> &TaxasCartaoRel()
{
    static const std::array<TTaxaCartaoRel, kQuantidadeTaxasCartao> taxas = {{
        {"Mastercard", "Crédito À Vista (%)", "edtMastercardCredito", "Master_Credito", "1,69"},
        {"Mastercard", "Crédito até 6x (%)", "edtMastercardCredito6x", "Master_Credito6x", "1,73"},
        {"Mastercard", "Crédito até 12x (%)", "edtMastercardCredito12x", "Master_Credito12x", "1,99"},
        {"Mastercard", "Débito (%)", "edtMastercardDebito", "Master_Debito", "1,47"},
        {"Visa", "Crédito À Vista(%)", "edtVisaCredito", "Visa_Credito", "1,69"},
        {"Visa", "Crédito até 6x (%)", "edtVisaCredito6x", "Visa_Credito6x", "1,73"},
        {"Visa", "Crédito até 12x (%)", "edtVisaCredito12x", "Visa_Credito12x", "1,99"},
        {"Visa", "Débito (%)", "edtVisaDebito", "Visa_Debito", "1,47"},
        {"Hipercard", "Crédito À Vista (%)", "edtHipercardCredito", "Hiper_Credito", "3,08"},
        {"Hipercard", "Crédito até 6x (%)", "edtHipercardCredito6x", "Hiper_Credito6x", "3,98"},
        {"Hipercard", "Crédito até 12x (%)", "edtHipercardCredito12x", "Hiper_Credito12x", "3,99"},
        {"Hipercard", "Débito (%)", "edtHipercardDebito", "Hiper_Debito", "1,99"},
        {"Elo", "Crédito À Vista (%)", "edtEloCredito", "Elo_Credito", "3,08"},
        {"Elo", "Crédito até 6x (%)", "edtEloCredito6x", "Elo_Credito6x", "3,98"},
        {"Elo", "Crédito até 12x (%)", "edtEloCredito12x", "Elo_Credito12x", "3,99"},
        {"Elo", "Débito (%)", "edtEloDebito", "Elo_Debito", "1,99"},
        {"American Express", "Crédito À Vista (%)", "edtAmericanCredito", "American_Credito", "3,08"},
        {"American Express", "Crédito até 6x (%)", "edtAmericanCredito6x", "American_Credito6x", "3,98"},
        {"American Express", "Crédito até 12x (%)", "edtAmericanCredito12x", "American_Credito12x", "3,99"},
        {"American Express", "Débito (%)", "edtAmericanDebito", "American_Debito", "0"},
        {"Diners Club", "Crédito (%)", "edtDinersClubCredito", "DinerClub_Credito", "1,69"},
    }};
    return taxas;
}

QString ArquivoTaxasCartaoRel()
{
    return QDir(platform::programFolder()).filePath(QStringLiteral("TaxasCartaoRel.ini"));
}

// Returns one text per rate. A missing or empty key gives the starting value; a stored text is
// returned as it is, even if it is not a number.
QStringList LeTaxasCartaoRel(const QString &arquivo)
{
    platform::IniFile ini(arquivo);
    const QString secao = QString::fromLatin1(kSecaoTaxasCartao);
    QStringList textos;
    for (const TTaxaCartaoRel &t : TaxasCartaoRel()) {
        const QString valor = ini.ReadString(secao, QString::fromLatin1(t.chave));
        textos << (valor.isEmpty() ? QString::fromUtf8(t.inicial) : valor);
    }
    return textos;
}

// Accepts an optional sign and a decimal comma: "1,69", ",5" and "-3" pass, while "1.69", "1,6,9"
// and an empty text fail and leave `out` untouched.
bool ConverteTaxaCartao(const QString &texto, platform::Currency *out)
{
    static const QRegularExpression numero(QStringLiteral("^[+-]?(\\d+(,\\d*)?|,\\d+)$"));
    const QString t = texto.trimmed();
    if (!numero.match(t).hasMatch())
        return false;
    // A trailing comma is cut before parsing, so "2," is read as "2".
    return platform::Currency::tryParse(t.endsWith(QLatin1Char(',')) ? t.chopped(1) : t, out);
}

// Returns the zero-based position of the first bad text, or -1. Blank texts are accepted because
// saving skips them.
int PrimeiraTaxaInvalida(const QStringList &textos)
{
    for (int i = 0; i < textos.size(); ++i) {
        platform::Currency c;
        if (!textos[i].trimmed().isEmpty() && !ConverteTaxaCartao(textos[i], &c))
            return i;
    }
    return -1;
}

// A blank text leaves its key alone, so the next read brings back the stored rate or the starting
// value, not an empty one. A list shorter than the table leaves the remaining keys alone too.
bool GravaTaxasCartaoRel(const QString &arquivo, const QStringList &textos)
{
    platform::IniFile ini(arquivo, platform::IniFile::Mode::Batch);
    const QString secao = QString::fromLatin1(kSecaoTaxasCartao);
    const auto &taxas = TaxasCartaoRel();
    bool ok = true;
    for (int i = 0; i < kQuantidadeTaxasCartao && i < textos.size() && ok; ++i)
        if (!textos[i].trimmed().isEmpty())
            ok =
                ini.WriteString(secao, QString::fromLatin1(taxas[std::size_t(i)].chave), textos[i].trimmed());
    // In batch mode the file is updated here, and only if no write failed; the loop stops at the
    // first failure. Either kind of failure shows the same warning and returns false.
    if (ok)
        ok = ini.UpdateFile();
    if (!ok)
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar o parâmetro"),
                               platform::MessageKind::Warning);
    return ok;
}

} // namespace tavil::backoffice
