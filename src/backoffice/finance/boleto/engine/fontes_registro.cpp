/*
 * Supplies the values of record fields: a field table points at one of these functions, the record
 * writer calls it with the context, and the result is then padded or cut by the field's kind. The
 * functions keep no state and check no pointer, so Banco, and Titulo where a source reads the
 * title, must be set beforehand. Many return a QStringView, whose text must stay alive and
 * unchanged until the field is written; the others return values of their own.
 */
#include "backoffice/finance/boleto/engine/fontes_registro.h"

#include "backoffice/finance/boleto/engine/banco_class.h"
#include "backoffice/finance/boleto/engine/layout_comum.h"
#include "backoffice/finance/boleto/engine/partes.h"
#include "backoffice/finance/boleto/engine/titulo.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::boleto::fontes {

using platform::TDateTime;

// Only `atSim` gives "A"; every other state of the title gives "N".
TValorCampo aceite(const TContextoRegistro &c)
{
    return c.Titulo->Aceite == TFscAceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N");
}

// Fitted to five digits here, before the field's own width applies: "123" becomes "00123" and
// "123456" becomes "12345".
TValorCampo agencia5(const TContextoRegistro &c)
{
    return AjustaNumero(c.Banco->Cedente().Agencia(), 5);
}

TValorCampo agenciaDigito(const TContextoRegistro &c)
{
    return QStringView(c.Banco->Cedente().AgenciaDigito);
}

TValorCampo agenciaSoDigitos(const TContextoRegistro &c)
{
    return shared::ApenasNumeros(c.Banco->Cedente().Agencia());
}

// Takes the context's clock and not the system's, so records written from one context agree on
// date and time.
TValorCampo agora(const TContextoRegistro &c)
{
    return c.Agora;
}

TValorCampo bairroSacado(const TContextoRegistro &c)
{
    return QStringView(c.Titulo->Sacado.Bairro);
}

// The trim builds a new string, so the QString itself is returned; a view onto that temporary
// would dangle.
TValorCampo bairroSacadoAparado(const TContextoRegistro &c)
{
    return c.Titulo->Sacado.Bairro.trimmed();
}

TValorCampo campoDigitoAgencia(const TContextoRegistro &c)
{
    return c.Banco->DefineCampoDigitoAgencia();
}

// Goes through InteiroDoTexto, so "09" becomes 9 and a text that is not a whole number becomes 0;
// carteiraGuardada hands over the text as it stands.
TValorCampo carteira(const TContextoRegistro &c)
{
    return std::int64_t(InteiroDoTexto(c.Titulo->Carteira()));
}

TValorCampo carteiraGuardada(const TContextoRegistro &c)
{
    return QStringView(c.Titulo->Carteira());
}

TValorCampo cepSacado(const TContextoRegistro &c)
{
    return QStringView(c.Titulo->Sacado.CEP);
}

TValorCampo cidadeSacado(const TContextoRegistro &c)
{
    return QStringView(c.Titulo->Sacado.Cidade);
}

TValorCampo cidadeSacadoAparada(const TContextoRegistro &c)
{
    return c.Titulo->Sacado.Cidade.trimmed();
}

TValorCampo cnpjCpfAvalista(const TContextoRegistro &c)
{
    return shared::ApenasNumeros(c.Titulo->Sacado.SacadoAvalista.CNPJCPF);
}

TValorCampo cnpjCpfCedente(const TContextoRegistro &c)
{
    return shared::ApenasNumeros(c.Banco->Cedente().CNPJCPF());
}

TValorCampo cnpjCpfSacado(const TContextoRegistro &c)
{
    return shared::ApenasNumeros(c.Titulo->Sacado.CNPJCPF);
}

// A CPF of 11 digits gets three zeros in front, to fill the 14 digits of a CNPJ.
TValorCampo cnpjCpfSacado14(const TContextoRegistro &c)
{
    return AjustaNumero(shared::ApenasNumeros(c.Titulo->Sacado.CNPJCPF), 14);
}

TValorCampo codigoCedente(const TContextoRegistro &c)
{
    return QStringView(c.Banco->Cedente().CodigoCedente);
}

TValorCampo conta(const TContextoRegistro &c)
{
    return shared::ApenasNumeros(c.Banco->Cedente().Conta());
}

TValorCampo contaDigito(const TContextoRegistro &c)
{
    return QStringView(c.Banco->Cedente().ContaDigito);
}

// Unlike conta, this does not strip other characters first: a separator in the stored account
// takes up one of the 12 columns.
TValorCampo contaGuardada(const TContextoRegistro &c)
{
    return AjustaNumero(c.Banco->Cedente().Conta(), 12);
}

TValorCampo dataDesconto(const TContextoRegistro &c)
{
    // A date before 1 January 2000 counts as no discount date: 31/12/1999 gives an unset date,
    // which a Data field writes as zeros, while 1/1/2000 itself passes.
    const TDateTime data = c.Titulo->DataDesconto;
    if (data.value() >= TDateTime::fromDate(QDate(2000, 1, 1)).value())
        return data;
    return TDateTime();
}

TValorCampo dataDocumento(const TContextoRegistro &c)
{
    return c.Titulo->DataDocumento;
}

TValorCampo densidade(const TContextoRegistro &c)
{
    return c.Banco->fpDensidadeGravacao;
}

TValorCampo distribuicao(const TContextoRegistro &c)
{
    return c.Banco->DefineCarteiraEnvio(*c.Titulo);
}

// The blanks are added even around empty parts: "Rua A", "10" and no complement give "Rua A 10 "
// with a trailing blank.
TValorCampo enderecoSacado(const TContextoRegistro &c)
{
    const TFscSacado &s = c.Titulo->Sacado;
    return s.Logradouro + u' ' + s.Numero + u' ' + s.Complemento;
}

// Anything but a legal person counts as "1" here, whereas inscricaoCedenteDoisDigitos tests for
// the natural person and gives "02" to the rest, so the two differ for any third kind of person.
TValorCampo inscricaoCedente(const TContextoRegistro &c)
{
    return c.Banco->Cedente().TipoInscricao == TFscPessoa::pJuridica ? QStringLiteral("2")
                                                                     : QStringLiteral("1");
}

TValorCampo inscricaoCedenteDoisDigitos(const TContextoRegistro &c)
{
    return c.Banco->Cedente().TipoInscricao == TFscPessoa::pFisica ? QStringLiteral("01")
                                                                   : QStringLiteral("02");
}

TValorCampo inscricaoSacado(const TContextoRegistro &c)
{
    return c.Titulo->Sacado.Pessoa == TFscPessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("1");
}

// A title with fewer lines gives an empty text, so a Texto field stays blank.
TValorCampo mensagem1(const TContextoRegistro &c)
{
    return LinhaMensagem(*c.Titulo, 0);
}

TValorCampo mensagem2(const TContextoRegistro &c)
{
    return LinhaMensagem(*c.Titulo, 1);
}

TValorCampo mensagem3(const TContextoRegistro &c)
{
    return LinhaMensagem(*c.Titulo, 2);
}

TValorCampo mensagem4(const TContextoRegistro &c)
{
    return LinhaMensagem(*c.Titulo, 3);
}

TValorCampo mensagem5(const TContextoRegistro &c)
{
    return LinhaMensagem(*c.Titulo, 4);
}

// Already fitted to 13 digits: 1.23 becomes 123 and then "0000000000123".
TValorCampo moraCentesimos(const TContextoRegistro &c)
{
    return Centesimos(c.Titulo->ValorMoraJuros, 13);
}

TValorCampo nomeAvalista(const TContextoRegistro &c)
{
    return QStringView(c.Titulo->Sacado.SacadoAvalista.NomeAvalista);
}

TValorCampo nomeBanco(const TContextoRegistro &c)
{
    return QStringView(c.Banco->fpNome);
}

TValorCampo nomeCedente(const TContextoRegistro &c)
{
    return QStringView(c.Banco->Cedente().Nome);
}

TValorCampo nomeSacado(const TContextoRegistro &c)
{
    return QStringView(c.Titulo->Sacado.NomeSacado);
}

// The cast selects the whole-number alternative of TValorCampo explicitly, as in the other numeric
// sources.
TValorCampo numeroBanco(const TContextoRegistro &c)
{
    return std::int64_t(c.Banco->fpNumero);
}

TValorCampo numeroDocumento(const TContextoRegistro &c)
{
    return QStringView(c.Titulo->NumeroDocumento);
}

TValorCampo numeroRemessa(const TContextoRegistro &c)
{
    return std::int64_t(c.NumeroRemessa);
}

TValorCampo ocorrencia(const TContextoRegistro &c)
{
    return c.Banco->TipoOcorrenciaToCodRemessa(c.Titulo->OcorrenciaOriginal.Tipo);
}

TValorCampo sequencia(const TContextoRegistro &c)
{
    return std::int64_t(c.Sequencia);
}

TValorCampo seuNumero(const TContextoRegistro &c)
{
    return QStringView(c.Titulo->SeuNumero);
}

TValorCampo tipoInscricao(const TContextoRegistro &c)
{
    return c.Banco->DefineTipoInscricao();
}

TValorCampo tipoSacado(const TContextoRegistro &c)
{
    return c.Banco->DefineTipoSacado(*c.Titulo);
}

TValorCampo ufSacado(const TContextoRegistro &c)
{
    return QStringView(c.Titulo->Sacado.UF);
}

TValorCampo valorAbatimento(const TContextoRegistro &c)
{
    return c.Titulo->ValorAbatimento;
}

TValorCampo valorDesconto(const TContextoRegistro &c)
{
    return c.Titulo->ValorDesconto;
}

TValorCampo valorDocumento(const TContextoRegistro &c)
{
    return c.Titulo->ValorDocumento();
}

TValorCampo valorIOF(const TContextoRegistro &c)
{
    return c.Titulo->ValorIOF;
}

TValorCampo vencimento(const TContextoRegistro &c)
{
    return c.Titulo->Vencimento();
}

TValorCampo versaoArquivo(const TContextoRegistro &c)
{
    return std::int64_t(c.Banco->fpLayoutVersaoArquivo);
}

TValorCampo versaoLote(const TContextoRegistro &c)
{
    return std::int64_t(c.Banco->fpLayoutVersaoLote);
}

} // namespace tavil::backoffice::boleto::fontes
