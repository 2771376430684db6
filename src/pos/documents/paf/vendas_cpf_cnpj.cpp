/*
 * Turns one month of identified NFC-e sales into fixed-width text lines and saves them.
 * LinhasVendasCpfCnpj() checks the document, reads the issuer and the totals per customer, and
 * returns the lines in the order Z1, Z2, Z3, Z4 and Z9. GravaVendasCpfCnpj() writes them without
 * looking at their content, so the widths depend on the padding helpers here.
 */
#include "pos/documents/paf/vendas_cpf_cnpj.h"

#include "platform/db/query.h"
#include "pos/documents/paf/ger_registro_paf_nfce.h"
#include "pos/documents/paf/identificacao_paf.h"
#include "pos/sale_data/le_documentos_paf_venda.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/numbers.h"
#include "shared/routines/text/text_normalization.h"

#include <QDir>

namespace tavil::pos {

using platform::db::Query;

namespace {

// Pads with zeros on the left and keeps the rightmost characters when the value is too long: "123"
// in width 5 gives "00123", "1234567" gives "34567".
QString zeros(const QString &valor, int largura)
{
    return valor.rightJustified(largura, u'0').right(largura);
}

// Pads with spaces on the right; the final `true` cuts a longer value to its first `largura`
// characters, so the next field never moves.
QString brancos(const QString &valor, int largura)
{
    return valor.leftJustified(largura, u' ', true);
}

QString digitos(const QString &valor)
{
    return shared::ApenasNumeros(valor);
}

} // namespace

QStringList LinhasVendasCpfCnpj(platform::db::Connection &conexao, int mes, int ano, const QString &cpfCnpj,
                                const TSoftwareHousePAF &sh, const QDateTime &momento)
{
    const QString filtro = digitos(cpfCnpj);
    // Tests the typed text, not `filtro`, so text without a single digit is validated too instead
    // of passing as "no filter".
    if (!cpfCnpj.trimmed().isEmpty() && !shared::ValidaCnpjCpf(filtro))
        throw ErroRegistroPAF(QStringLiteral("CPF/CNPJ inválido!"));
    QStringList linhas;
    Query emitente(conexao,
                   QStringLiteral("select first 1 CNPJ, INSC_ESTAD, INSC_MUNIC, NOME from TB_EMITENTE"));
    emitente.open();
    // Gives an empty text when there is no issuer row, so Z1 keeps its width, with zeros for the
    // CNPJ and spaces for the rest.
    auto campo = [&](const char *nome) {
        return emitente.eof() ? QString() : emitente.field(QLatin1String(nome)).asString();
    };
    // Padding comes last, after accents and case are handled, so the line is 2 + 14 + 14 + 14 + 50
    // = 94 characters.
    linhas << QStringLiteral("Z1") + zeros(digitos(campo("CNPJ")), 14) +
                  brancos(digitos(campo("INSC_ESTAD")), 14) + brancos(digitos(campo("INSC_MUNIC")), 14) +
                  brancos(shared::TrocaAcentos(campo("NOME")).toUpper(), 50);
    linhas << QStringLiteral("Z2") + zeros(digitos(sh.CNPJ), 14) + brancos(sh.IE, 14) + brancos(sh.IM, 14) +
                  brancos(sh.Nome, 50);
    linhas << QStringLiteral("Z3") +
                  brancos(shared::TrocaAcentos(kNomeComercialPAF).toUpper(), 50) +
                  brancos(kVersaoPAF, 10);

    const QDate primeiro(ano, mes, 1);
    // One month forward and one day back gives the last day for any month length: 2024-02-01 goes
    // to 2024-03-01 and then to 2024-02-29.
    const QDate ultimo = primeiro.addMonths(1).addDays(-1);
    const std::vector<TTotalCpfCnpjVenda> vendas = TotaisNFCePorCpfCnpj(
        conexao, primeiro, ultimo, filtro.isEmpty() ? QString() : shared::MascaraCnpjCpf(filtro));
    // The same 30 characters end each Z4 line: first day, last day and date of `momento` (8 each),
    // then its time (6).
    const QString periodo = primeiro.toString(QStringLiteral("yyyyMMdd")) +
                            ultimo.toString(QStringLiteral("yyyyMMdd")) +
                            momento.date().toString(QStringLiteral("yyyyMMdd")) +
                            momento.time().toString(QStringLiteral("HHmmss"));
    int quantos = 0;
    for (const TTotalCpfCnpjVenda &venda : vendas) {
        const QString documento = digitos(venda.cpfCnpj);
        // A document made only of zeros identifies nobody; such a total gets no Z4 line and is not
        // counted in Z9.
        if (documento == QLatin1String("00000000000") || documento == QLatin1String("00000000000000"))
            continue;
        // Rounds to cents before dropping the extra places, so the division cuts nothing off. It
        // relies on raw() carrying four decimals: 12.345 becomes 12.35, raw 123500, and 1235
        // cents.
        const std::int64_t centavos =
            venda.total.rounded(2, platform::RoundingMode::HalfAwayFromZero).raw() / 100;
        linhas << QStringLiteral("Z4") + zeros(documento, 14) +
                      shared::FormataNumeroComZeros(double(centavos), 14, 0) + periodo;
        ++quantos;
    }
    // Closes the file with the number of Z4 lines actually written, so 12 customers give "000012".
    linhas << QStringLiteral("Z9") + zeros(digitos(sh.CNPJ), 14) + brancos(sh.IE, 14) +
                  QString::number(quantos).rightJustified(6, u'0');
    return linhas;
}

fiscal::paf::TResultadoArquivoPAF GravaVendasCpfCnpj(const QString &pasta, const QStringList &linhas)
{
    // mkpath() also creates missing parent folders and succeeds when the folder already exists.
    if (!QDir().mkpath(pasta))
        throw ErroRegistroPAF(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(pasta));
    return fiscal::paf::GravaLinhasCp1252(QDir(pasta).filePath(QStringLiteral("VENDAS_POR_CPF_CNPJ.txt")),
                                          linhas);
}

} // namespace tavil::pos
