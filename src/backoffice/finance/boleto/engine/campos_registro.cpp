#include "backoffice/finance/boleto/engine/campos_registro.h"

#include <stdexcept>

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
    const QString literal = c.Literal ? QString::fromUtf16(c.Literal) : QString();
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
    if (!TabelaCobreRegistro(campos, tamanho))
        throw std::logic_error("tabela de registro que não cobre as posições do registro");
    QString linha;
    linha.reserve(tamanho);
    for (const TCampoRegistro &c : campos)
        linha += campo(c, contexto);
    return linha;
}

QString AjustaNumero(const QString &digitos, int tamanho)
{
    if (digitos.size() >= tamanho)
        return digitos.left(tamanho);
    return QString(tamanho - digitos.size(), u'0') + digitos;
}

QString AjustaTexto(const QString &texto, int tamanho)
{
    if (texto.size() >= tamanho)
        return texto.left(tamanho);
    return texto + QString(tamanho - texto.size(), u' ');
}

QString AjustaTextoDireita(const QString &texto, int tamanho)
{
    if (texto.size() >= tamanho)
        return texto.left(tamanho);
    return QString(tamanho - texto.size(), u' ') + texto;
}

QString ValorEmCentavos(platform::Currency valor, int tamanho, int posicao)
{
    const std::int64_t centavos = platform::roundedQuotient(valor.raw(), platform::Currency::Scale / 100,
                                                            platform::RoundingMode::HalfEven);
    const QString digitos = QString::number(centavos);
    if (centavos < 0 || digitos.size() > tamanho) {
        QString onde = posicao > 0
                           ? QStringLiteral(" (posições %1 a %2)").arg(posicao).arg(posicao + tamanho - 1)
                           : QString();
        throw EFscBoleto(QStringLiteral("O valor %1 não cabe no campo de %2 dígitos do arquivo de remessa%3.")
                             .arg(platform::FormatCurr(QStringLiteral("#,##0.00"), valor))
                             .arg(tamanho)
                             .arg(onde));
    }
    return AjustaNumero(digitos, tamanho);
}

QString DataOuZeros(platform::TDateTime data, const QString &formato)
{
    if (data.value() <= 0)
        return QString(formato.size(), u'0');
    return platform::FormatDateTime(formato, data);
}

} // namespace tavil::backoffice::boleto
