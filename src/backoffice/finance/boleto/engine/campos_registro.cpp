#include "backoffice/finance/boleto/engine/campos_registro.h"

#include <stdexcept>
#include <string>

#include "backoffice/finance/boleto/engine/boleto_erro.h"
#include "platform/core/format.h"

namespace tavil::backoffice::boleto {

namespace {

QString comoTexto(const TValorCampo &valor)
{
    if (const auto *texto = std::get_if<QString>(&valor))
        return *texto;
    if (const auto *numero = std::get_if<std::int64_t>(&valor))
        return QString::number(*numero);
    if (const auto *dinheiro = std::get_if<platform::Currency>(&valor))
        return dinheiro->toPlainString();
    return platform::FormatDateTime(QStringLiteral("dd/mm/yyyy"), std::get<platform::TDateTime>(valor));
}

QString campo(const TCampoRegistro &c, const TContextoRegistro &contexto)
{
    // (the literal is a constant of the table: read in place)
    const QString literal =
        c.Literal ? QString::fromRawData(reinterpret_cast<const QChar *>(c.Literal),
                                         qsizetype(std::char_traits<char16_t>::length(c.Literal)))
                  : QString();
    switch (c.Tipo) {
    case TTipoCampo::Numero:
        return AjustaNumero(c.Fonte ? comoTexto(c.Fonte(contexto)) : literal, c.Tamanho);
    case TTipoCampo::Texto:
        return AjustaTexto(c.Fonte ? comoTexto(c.Fonte(contexto)) : literal, c.Tamanho);
    case TTipoCampo::TextoDireita:
        return AjustaTextoDireita(c.Fonte ? comoTexto(c.Fonte(contexto)) : literal, c.Tamanho);
    case TTipoCampo::Valor: {
        if (!c.Fonte)
            return QString(c.Tamanho, u'0');
        const TValorCampo valor = c.Fonte(contexto);
        const auto *dinheiro = std::get_if<platform::Currency>(&valor);
        if (!dinheiro)
            throw std::logic_error("campo de valor sem valor em dinheiro");
        return ValorEmCentavos(*dinheiro, c.Tamanho, c.Posicao);
    }
    case TTipoCampo::Data: {
        platform::TDateTime data;
        if (c.Fonte) {
            const TValorCampo valor = c.Fonte(contexto);
            if (const auto *d = std::get_if<platform::TDateTime>(&valor))
                data = *d;
        }
        return AjustaNumero(DataOuZeros(data, literal), c.Tamanho);
    }
    }
    return QString(c.Tamanho, u' ');
}

} // namespace

QString ValorCampo(const TCampoRegistro &c, const TContextoRegistro &contexto)
{
    return campo(c, contexto);
}

void MontaCampos(bankfiles::TRegistroFixo &registro, std::span<const TCampoRegistro> campos,
                 const TContextoRegistro &contexto)
{
    for (const TCampoRegistro &c : campos)
        registro.campo(c.Posicao, c.Tamanho, campo(c, contexto));
}

bool TabelaCobreRegistro(std::span<const TCampoRegistro> campos, int tamanho)
{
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
    return MontaRegistro({campos}, contexto, tamanho);
}

// The fitter places each field and refuses (std::logic_error) a table with a gap, an overlap or another
// width.
QString MontaRegistro(std::initializer_list<std::span<const TCampoRegistro>> partes,
                      const TContextoRegistro &contexto, int tamanho)
{
    bankfiles::TRegistroFixo registro(tamanho);
    for (const auto &campos : partes)
        MontaCampos(registro, campos, contexto);
    return registro.linha();
}

QString ValorEmCentavos(platform::Currency valor, int tamanho, int posicao)
{
    if (const std::optional<QString> digitos = bankfiles::Centavos(valor, tamanho))
        return *digitos;
    QString onde = posicao > 0 ? QStringLiteral(" (posições %1 a %2)").arg(posicao).arg(posicao + tamanho - 1)
                               : QString();
    throw EFscBoleto(QStringLiteral("O valor %1 não cabe no campo de %2 dígitos do arquivo de remessa%3.")
                         .arg(platform::FormatCurr(QStringLiteral("#,##0.00"), valor))
                         .arg(tamanho)
                         .arg(onde));
}

} // namespace tavil::backoffice::boleto
