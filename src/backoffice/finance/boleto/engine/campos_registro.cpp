/*
 * Turns table rows that describe the columns of a fixed-width bank record into the record's text.
 * Each row gives a position, a width, a kind and either a source function or a literal; poeCampo
 * gets the value and chooses the fitting by kind, and TRegistroFixo holds the columns being
 * written. The entry points differ only in scope: one field alone, fields added to a record the
 * caller holds, or a whole record from one or more tables. An amount that does not fit raises
 * EFscBoleto, while a mistake in a table raises std::logic_error.
 */
#include "backoffice/finance/boleto/engine/campos_registro.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "backoffice/finance/boleto/engine/boleto_erro.h"
#include "platform/core/format.h"

namespace tavil::backoffice::boleto {

namespace {

// Tries the alternatives in turn and takes what is left as a date; std::get would throw
// std::bad_variant_access for anything else.
QString comoTexto(const TValorCampo &valor)
{
    if (const auto *texto = std::get_if<QString>(&valor))
        return *texto;
    if (const auto *vista = std::get_if<QStringView>(&valor))
        return vista->toString();
    if (const auto *numero = std::get_if<std::int64_t>(&valor))
        return QString::number(*numero);
    if (const auto *dinheiro = std::get_if<platform::Currency>(&valor))
        return dinheiro->toPlainString();
    return platform::FormatDateTime(QStringLiteral("dd/mm/yyyy"), std::get<platform::TDateTime>(valor));
}

QStringView literalDe(const TCampoRegistro &c)
{
    // (the literal is a constant of the table: read in place)
    if (!c.Literal)
        return QStringView();
    // A length of zero or more is used as given, so the literal needs no terminator; a negative
    // one means it ends at its null character.
    if (c.TamanhoLiteral >= 0)
        return QStringView(c.Literal, c.TamanhoLiteral);
    return QStringView(std::u16string_view(c.Literal));
}

// The literal's first characters, no more than the field's width (all a fitted text keeps of it).
QStringView literalNoCampo(const TCampoRegistro &c)
{
    if (!c.Literal)
        return QStringView();
    if (c.TamanhoLiteral >= 0)
        return QStringView(c.Literal, std::min(c.TamanhoLiteral, c.Tamanho));
    // The scan stops at the field's width, so a long literal is never measured to its end: with
    // width 3, "ABCDE" gives "ABC".
    qsizetype n = 0;
    while (n < c.Tamanho && c.Literal[n])
        ++n;
    return QStringView(c.Literal, n);
}

// A text fitted by the field's kind (digits, text, text on the right) and written in its columns.
Q_ALWAYS_INLINE void poeTexto(bankfiles::TRegistroFixo &r, const TCampoRegistro &c, QStringView texto)
{
    if (c.Tipo == TTipoCampo::Texto)
        r.campo(c.Posicao, c.Tamanho, texto);
    else if (c.Tipo == TTipoCampo::Numero)
        r.zerosFrente(c.Posicao, c.Tamanho, texto);
    else
        r.brancosFrente(c.Posicao, c.Tamanho, texto);
}

// An amount in whole cents with zeros in front; refused (EFscBoleto) when negative or too long.
void poeValor(bankfiles::TRegistroFixo &r, const TCampoRegistro &c, platform::Currency valor)
{
    // Scale / 100 is the number of raw units in one cent. An exact half goes to the even cent:
    // 12.5 cents become 12, 13.5 become 14.
    const qint64 centavos = platform::roundedQuotient(valor.raw(), platform::Currency::Scale / 100,
                                                      platform::RoundingMode::HalfEven);
    // 10 to the field's width: the first amount that does not fit (every one fits 19 digits or more)
    static constexpr auto potencias = [] {
        // Holds 10^0 to 10^18, the largest power of ten a qint64 can represent; one more entry
        // would overflow.
        std::array<qint64, 19> p{};
        p[0] = 1;
        for (std::size_t i = 1; i < p.size(); ++i)
            p[i] = p[i - 1] * 10;
        return p;
    }();
    // With width 5 the limit is 100000 cents: 999.99 passes and 1000.00 is refused. Testing the
    // width against 19 first keeps the index inside the table, and std::max does so for a negative
    // width.
    if (centavos < 0 || (c.Tamanho < 19 && centavos >= potencias[std::size_t(std::max(c.Tamanho, 0))]))
        ValorEmCentavos(valor, c.Tamanho, c.Posicao); // throws the message naming the field
    r.numero(c.Posicao, c.Tamanho, centavos);
}

// The field's value fitted by its kind and written in its columns.
void poeCampo(bankfiles::TRegistroFixo &r, const TCampoRegistro &c, const TContextoRegistro &contexto)
{
    switch (c.Tipo) {
    case TTipoCampo::Numero:
    case TTipoCampo::Texto:
    case TTipoCampo::TextoDireita: {
        if (!c.Fonte) {
            poeTexto(r, c, literalNoCampo(c));
            return;
        }
        // An integer is written as a number only in a Numero field; in a text field it becomes
        // digits and is fitted as text. Amounts and dates also pass through comoTexto here, so an
        // amount is not turned into cents as in a Valor field.
        const TValorCampo valor = c.Fonte(contexto);
        if (const auto *vista = std::get_if<QStringView>(&valor))
            poeTexto(r, c, *vista);
        else if (const auto *texto = std::get_if<QString>(&valor))
            poeTexto(r, c, *texto);
        else if (const auto *numero = std::get_if<std::int64_t>(&valor);
                 numero && c.Tipo == TTipoCampo::Numero)
            r.numero(c.Posicao, c.Tamanho, *numero);
        else
            poeTexto(r, c, comoTexto(valor));
        return;
    }
    case TTipoCampo::Valor: {
        // Without a source the amount is zero; a literal in the row is ignored.
        if (!c.Fonte) {
            r.numero(c.Posicao, c.Tamanho, 0);
            return;
        }
        const TValorCampo valor = c.Fonte(contexto);
        const auto *dinheiro = std::get_if<platform::Currency>(&valor);
        // A source that returns something other than Currency is an error in the table, not in the
        // user's data, hence no EFscBoleto.
        if (!dinheiro)
            throw std::logic_error("campo de valor sem valor em dinheiro");
        poeValor(r, c, *dinheiro);
        return;
    }
    case TTipoCampo::Data: {
        // Stays at its default value when the row has no source or the source returns something
        // other than a date.
        platform::TDateTime data;
        if (c.Fonte) {
            const TValorCampo valor = c.Fonte(contexto);
            if (const auto *d = std::get_if<platform::TDateTime>(&valor))
                data = *d;
        }
        // The literal is passed whole here, not cut to the field's width as for text.
        r.dataOuZeros(c.Posicao, c.Tamanho, data, literalDe(c));
        return;
    }
    }
    // Reached only with a kind outside the enumerators above, since each case returns; the columns
    // get an empty text.
    r.campo(c.Posicao, c.Tamanho, QStringView());
}

} // namespace

QString ValorCampo(const TCampoRegistro &c, const TContextoRegistro &contexto)
{
    // The record begins at the field's own position and is exactly as wide, so the row is written
    // unchanged and the line is that field alone.
    bankfiles::TRegistroFixo r(c.Tamanho, c.Posicao);
    poeCampo(r, c, contexto);
    return r.linha();
}

void MontaCampo(bankfiles::TRegistroFixo &registro, const TCampoRegistro &campo,
                const TContextoRegistro &contexto)
{
    poeCampo(registro, campo, contexto);
}

// Does not close the record, so a caller can add several tables to it before asking for the line.
void MontaCampos(bankfiles::TRegistroFixo &registro, std::span<const TCampoRegistro> campos,
                 const TContextoRegistro &contexto)
{
    for (const TCampoRegistro &c : campos)
        poeCampo(registro, c, contexto);
}

bool TabelaCobreRegistro(std::span<const TCampoRegistro> campos, int tamanho)
{
    // Positions count from 1 and rows must be in column order. Widths 1 and 7 at positions 1 and 2
    // leave the next position at 9, which covers a record of 8.
    int proxima = 1;
    for (const TCampoRegistro &c : campos) {
        if (c.Posicao != proxima || c.Tamanho <= 0)
            return false;
        proxima += c.Tamanho;
    }
    return proxima == tamanho + 1;
}

QString MontaRegistro(std::span<const TCampoRegistro> campos, const TContextoRegistro &contexto, int tamanho)
{
    // The braces select the overload taking a list of tables; passing the span bare would call
    // this same function without end.
    return MontaRegistro({campos}, contexto, tamanho);
}

// The fitter places each field and refuses (std::logic_error) a table with a gap, an overlap or another
// width.
QString MontaRegistro(std::initializer_list<std::span<const TCampoRegistro>> partes,
                      const TContextoRegistro &contexto, int tamanho)
{
    bankfiles::TRegistroFixo registro(tamanho);
    // All tables write into the same record, so their positions refer to the whole line, not to
    // the start of each table.
    for (const auto &campos : partes)
        MontaCampos(registro, campos, contexto);
    return registro.linha();
}

QString ValorEmCentavos(platform::Currency valor, int tamanho, int posicao)
{
    if (const std::optional<QString> digitos = bankfiles::Centavos(valor, tamanho))
        return *digitos;
    // Names the columns inclusively: position 127 with width 13 reads 127 to 139. A position of
    // zero or less leaves this part out.
    QString onde = posicao > 0 ? QStringLiteral(" (posições %1 a %2)").arg(posicao).arg(posicao + tamanho - 1)
                               : QString();
    throw EFscBoleto(QStringLiteral("O valor %1 não cabe no campo de %2 dígitos do arquivo de remessa%3.")
                         .arg(platform::FormatCurr(QStringLiteral("#,##0.00"), valor))
                         .arg(tamanho)
                         .arg(onde));
}

} // namespace tavil::backoffice::boleto
