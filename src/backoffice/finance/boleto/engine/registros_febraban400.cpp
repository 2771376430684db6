#include "backoffice/finance/boleto/engine/registros_febraban400.h"

#include "backoffice/finance/banks/febraban400.h"

namespace tavil::backoffice::boleto {

namespace {

TValorCampo abertura(const TContextoRegistro &)
{
    return bankfiles::Abertura400();
}

} // namespace

QString Header400(std::span<const TCampoRegistro> corpo, const TContextoRegistro &contexto)
{
    static const TCampoRegistro campos[] = {{1, 26, TTipoCampo::Texto, nullptr, abertura}};
    return MontaRegistro({campos, corpo}, contexto, 400);
}

QString Trailer400(const TContextoRegistro &contexto)
{
    return bankfiles::Trailer400(contexto.Sequencia);
}

} // namespace tavil::backoffice::boleto
