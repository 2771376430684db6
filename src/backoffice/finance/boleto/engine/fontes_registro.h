/*
 * Declares the functions that field tables name as the source of a value, plus two shortcuts to
 * the assignor and the title. All sources share the signature of TFonteCampo, so each fits a
 * table's Fonte, and they work from the context passed in. What a source reads decides where it
 * can be used: those that go through Titulo need a record with a title, while those that read only
 * Banco or the context's own numbers also work without one.
 */
#pragma once

#include "backoffice/finance/boleto/engine/banco_class.h"
#include "backoffice/finance/boleto/engine/campos_registro.h"
#include "backoffice/finance/boleto/engine/titulo.h"

namespace tavil::backoffice::boleto {

// The assignor of the layout and the title of a detail record, as every bank's sources read them.
inline const TFscCedente &cedente(const TContextoRegistro &c)
{
    return c.Banco->Cedente();
}
// Dereferences Titulo, which is null by default: call it only with a context that carries a title.
inline const TFscTitulo &titulo(const TContextoRegistro &c)
{
    return *c.Titulo;
}

} // namespace tavil::backoffice::boleto

// The sources of the record fields that several bank layouts read alike: the assignor, the payer, the title
// and the remittance as the field tables name them. A layout's own reading stays in its file.
namespace tavil::backoffice::boleto::fontes {

TValorCampo aceite(const TContextoRegistro &c);
TValorCampo agencia5(const TContextoRegistro &c);
TValorCampo agenciaDigito(const TContextoRegistro &c);
// Has no width of its own, so the field decides the fit; agencia5 arrives already fitted.
TValorCampo agenciaSoDigitos(const TContextoRegistro &c);
TValorCampo agora(const TContextoRegistro &c);
TValorCampo bairroSacado(const TContextoRegistro &c);
TValorCampo bairroSacadoAparado(const TContextoRegistro &c);
TValorCampo campoDigitoAgencia(const TContextoRegistro &c);
TValorCampo carteira(const TContextoRegistro &c);
TValorCampo carteiraGuardada(const TContextoRegistro &c);
TValorCampo cepSacado(const TContextoRegistro &c);
TValorCampo cidadeSacado(const TContextoRegistro &c);
TValorCampo cidadeSacadoAparada(const TContextoRegistro &c);
TValorCampo cnpjCpfAvalista(const TContextoRegistro &c);
TValorCampo cnpjCpfCedente(const TContextoRegistro &c);
TValorCampo cnpjCpfSacado(const TContextoRegistro &c);
TValorCampo cnpjCpfSacado14(const TContextoRegistro &c);
TValorCampo codigoCedente(const TContextoRegistro &c);
TValorCampo conta(const TContextoRegistro &c);
TValorCampo contaDigito(const TContextoRegistro &c);
TValorCampo contaGuardada(const TContextoRegistro &c);
TValorCampo dataDesconto(const TContextoRegistro &c);
TValorCampo densidade(const TContextoRegistro &c);
TValorCampo dataDocumento(const TContextoRegistro &c);
TValorCampo distribuicao(const TContextoRegistro &c);
TValorCampo enderecoSacado(const TContextoRegistro &c);
TValorCampo inscricaoCedente(const TContextoRegistro &c);
TValorCampo inscricaoCedenteDoisDigitos(const TContextoRegistro &c);
TValorCampo inscricaoSacado(const TContextoRegistro &c);
TValorCampo mensagem1(const TContextoRegistro &c);
TValorCampo mensagem2(const TContextoRegistro &c);
TValorCampo mensagem3(const TContextoRegistro &c);
TValorCampo mensagem4(const TContextoRegistro &c);
TValorCampo mensagem5(const TContextoRegistro &c);
TValorCampo moraCentesimos(const TContextoRegistro &c);
TValorCampo nomeAvalista(const TContextoRegistro &c);
TValorCampo nomeBanco(const TContextoRegistro &c);
TValorCampo nomeCedente(const TContextoRegistro &c);
TValorCampo nomeSacado(const TContextoRegistro &c);
TValorCampo numeroBanco(const TContextoRegistro &c);
TValorCampo numeroDocumento(const TContextoRegistro &c);
TValorCampo numeroRemessa(const TContextoRegistro &c);
TValorCampo ocorrencia(const TContextoRegistro &c);
// Only reads the number: whoever fills the context must advance it between records.
TValorCampo sequencia(const TContextoRegistro &c);
// Reads another title field than numeroDocumento, so the two are not interchangeable in a table.
TValorCampo seuNumero(const TContextoRegistro &c);
TValorCampo tipoInscricao(const TContextoRegistro &c);
TValorCampo tipoSacado(const TContextoRegistro &c);
TValorCampo ufSacado(const TContextoRegistro &c);
TValorCampo valorAbatimento(const TContextoRegistro &c);
TValorCampo valorDesconto(const TContextoRegistro &c);
TValorCampo valorDocumento(const TContextoRegistro &c);
TValorCampo valorIOF(const TContextoRegistro &c);
TValorCampo vencimento(const TContextoRegistro &c);
// Reads the layout's current setting, so a version written through TFscBanco before the record is
// built is the one that appears.
TValorCampo versaoArquivo(const TContextoRegistro &c);
TValorCampo versaoLote(const TContextoRegistro &c);

} // namespace tavil::backoffice::boleto::fontes
