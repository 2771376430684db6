// Banestes (021): settings, check digits, occurrence codes and the CNAB 400 records.

#include "backoffice/finance/boleto/engine/layouts/banco_banestes.h"

#include "backoffice/finance/boleto/engine/boleto.h"
#include "backoffice/finance/boleto/engine/boleto_erro.h"
#include "backoffice/finance/boleto/engine/fontes_registro.h"
#include "backoffice/finance/boleto/engine/fsc_banco.h"
#include "backoffice/finance/boleto/engine/layout_comum.h"
#include "backoffice/finance/boleto/engine/partes.h"
#include "backoffice/finance/boleto/engine/registros_febraban400.h"
#include "backoffice/finance/boleto/engine/titulo.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::boleto {

using platform::TDateTime;

namespace {

using T = TFscTipoOcorrencia;

// Remittance occurrence codes, CNAB 400 and CNAB 240 columns; every other movement is "01".
const TCodigoRemessa CodigosRemessa[] = {
    {T::toRemessaBaixar, "02", "02"},
    {T::toRemessaConcederAbatimento, "04", "04"},
    {T::toRemessaCancelarAbatimento, "05", "05"},
    {T::toRemessaConcederDesconto, "12", "07"},
    {T::toRemessaCancelarDesconto, "13", "08"},
    {T::toRemessaAlterarVencimento, "06", "06"},
    {T::toRemessaProtestar, "09", "09"},
    {T::toRemessaCancelarInstrucaoProtestoBaixa, "20", "10"},
    {T::toRemessaCancelarInstrucaoProtesto, "18", "11"},
    {T::toRemessaAlterarSeuNumero, "08", "01"},
    {T::toRemessaAlterarUsoEmpresa, "07", "01"},
    {T::toRemessaNaoProtestar, "10", "01"},
    {T::toRemessaNaoCobrarJurosMora, "11", "13"},
    {T::toRemessaAlterarOutrosDados, "01", "31"},
    {T::toRemessaAlterarJurosMora, "17", "12"},
    {T::toRemessaAlterarMulta, "15", "14"},
    {T::toRemessaDispensarMulta, "16", "15"},
    {T::toRemessaAlterarDesconto, "14", "16"},
    {T::toRemessaAlterarValorAbatimento, "19", "18"},
    {T::toRemessaAlterarNumeroTituloBeneficiario, "01", "21"},
    {T::toRemessaAlterarDadosPagador, "23", "23"},
    {T::toRemessaAlterarDadosSacadorAvalista, "24", "24"},
    {T::toRemessaRecusaAlegacaoPagador, "01", "30"},
    {T::toRemessaAlterarDadosRateioCredito, "01", "33"},
    {T::toRemessaPedidoCancelamentoDadosRateioCredito, "01", "34"},
    {T::toRemessaPedidoDesagendamentoDebietoAutom, "01", "35"},
};

// Two modulo-11 digits, weights 2 to 13 from the right, remainders 0 and 1 written 0.
const TRegraDigitoNossoNumero RegraBanestes{
    TComposicaoDigito::NossoNumero, 2, 13, 0, QStringLiteral("0"), QStringLiteral("0")};

TValorCampo contaCodigo(const TContextoRegistro &c)
{
    return CodigoContaBanestes400(cedente(c));
}
// Each row gives a start position, a width, a kind, a constant (or the date mask) and the function
// that supplies the value. Rows must follow one another without gap or overlap: 27 plus 11 is 38,
// where the next one begins, and the last, 395 plus 6, closes position 400. Positions 1 to 26 are
// not in the table, so they have to come from Header400.
const TCampoRegistro CamposHeader400[] = {
    {27, 11, TTipoCampo::Numero, nullptr, contaCodigo},
    {38, 9, TTipoCampo::Texto},
    {47, 30, TTipoCampo::Texto, nullptr, fontes::nomeCedente},
    {77, 3, TTipoCampo::Numero, nullptr, fontes::numeroBanco},
    {80, 8, TTipoCampo::Texto, u"BANESTES"},
    {88, 7, TTipoCampo::Texto},
    {95, 6, TTipoCampo::Data, u"ddmmyy", fontes::agora},
    {101, 294, TTipoCampo::Texto},
    {395, 6, TTipoCampo::Numero, u"1"},
};

TValorCampo cnpjCpfCedente(const TContextoRegistro &c)
{
    // right-zero-filled: an 11-digit CPF gets three zeros after it
    const QString digitos = shared::ApenasNumeros(cedente(c).CNPJCPF()).left(14);
    return digitos + QString(14 - digitos.size(), u'0');
}
// The number is cut to 8 characters and its two check digits follow, which fills the 10 positions
// from 63. The digits are worked out on the number as the title holds it, not on the cut text.
// Cutting to 10 before the padding keeps the count of zeros from going below nought.
TValorCampo nossoNumeroComDigitos(const TContextoRegistro &c)
{
    const QString nossoNumero = titulo(c).NossoNumero().left(8);
    const QString campo = (nossoNumero + DigitosNossoNumeroBanestes(titulo(c).NossoNumero())).left(10);
    return campo + QString(10 - campo.size(), u'0');
}
// Flag and percentage (position 74) read the same field, so a title without a fine carries "0"
// here and a zero percentage after it.
TValorCampo indicaMulta(const TContextoRegistro &c)
{
    return QString::fromLatin1(titulo(c).PercentualMulta > 0 ? "1" : "0");
}
TValorCampo percentualMulta(const TContextoRegistro &c)
{
    return Centesimos(titulo(c).PercentualMulta, 9);
}
// The guarantor's document decides whether there is a guarantor at all; the kind of person is
// looked at only once a document is filled in. So "0" means no guarantor, and "9" a guarantor who
// is neither a natural nor a legal person.
TValorCampo tipoAvalista(const TContextoRegistro &c)
{
    const TFscSacadoAvalista &avalista = titulo(c).Sacado.SacadoAvalista;
    if (avalista.CNPJCPF.isEmpty())
        return QStringLiteral("0");
    switch (avalista.Pessoa) {
    case TFscPessoa::pFisica:
        return QStringLiteral("1");
    case TFscPessoa::pJuridica:
        return QStringLiteral("2");
    default:
        return QStringLiteral("9");
    }
}
// One test serves both agenciaEmissao and tipoEmissao, so the two fields cannot disagree: "00501"
// goes with "01" and "00000" with "21". A new kind of emission has to be placed here or refused
// beforehand, as GerarRegistroTransacao400 does with tbBancoPreEmite, or it falls silently into
// the second pair.
bool clienteEmite(const TContextoRegistro &c)
{
    const TFscResponEmissao r = cedente(c).ResponEmissao;
    return r == TFscResponEmissao::tbCliEmite || r == TFscResponEmissao::tbBancoNaoReemite;
}
TValorCampo agenciaEmissao(const TContextoRegistro &c)
{
    return QString::fromLatin1(clienteEmite(c) ? "00501" : "00000");
}
TValorCampo tipoEmissao(const TContextoRegistro &c)
{
    return QString::fromLatin1(clienteEmite(c) ? "01" : "21");
}
// A protest date later than the due date takes over the whole field and the title's two
// instructions are not written: due on the 10th and protest on the 15th of the same month gives
// "P605". With no protest date, or one on or before the due date, the two instructions go out with
// two digits each.
TValorCampo instrucoes(const TContextoRegistro &c)
{
    const TFscTitulo &t = titulo(c);
    if (t.DataProtesto().value() > 0 && t.DataProtesto().value() > t.Vencimento().value())
        return QStringLiteral("P6") +
               AjustaNumero(QString::number(DiasEntreDatas(t.Vencimento(), t.DataProtesto())), 2);
    return AjustaNumero(t.Instrucao1.trimmed(), 2) + AjustaNumero(t.Instrucao2.trimmed(), 2);
}
// Code and amount have to be read together: "0" is written for a daily value and "1" for every
// other kind of interest, while the number at 162 comes from DefineValorMoraJuros, called with
// that field's width of 12.
TValorCampo tipoMora(const TContextoRegistro &c)
{
    return QString::fromLatin1(titulo(c).CodigoMoraJuros == TFscCodigoJuros::cjValorDia ? "0" : "1");
}
TValorCampo valorMora(const TContextoRegistro &c)
{
    return c.Banco->DefineValorMoraJuros(12, titulo(c));
}
TValorCampo enderecoSacado(const TContextoRegistro &c)
{
    return titulo(c).Sacado.Logradouro + titulo(c).Sacado.Numero;
}
TValorCampo mensagem(const TContextoRegistro &c)
{
    return PrimeiraLinhaMensagem(titulo(c));
}

// The rows cover 1 to 400 without a gap, so a change of width means moving every later row. The
// bank's own rules are in the functions above; the sources named fontes are shared with other
// layouts. The amount at 130 is only 10 wide, since bank number, agency and kind of emission must
// start at 140, 143 and 148.
const TCampoRegistro CamposDetalhe400[] = {
    {1, 1, TTipoCampo::Texto, u"1"},
    {2, 2, TTipoCampo::Texto, nullptr, fontes::inscricaoCedenteDoisDigitos},
    {4, 14, TTipoCampo::Texto, nullptr, cnpjCpfCedente},
    {18, 11, TTipoCampo::Numero, nullptr, contaCodigo},
    {29, 9, TTipoCampo::Texto},
    {38, 25, TTipoCampo::Texto, nullptr, fontes::seuNumero},
    {63, 10, TTipoCampo::Texto, nullptr, nossoNumeroComDigitos},
    {73, 1, TTipoCampo::Texto, nullptr, indicaMulta},
    {74, 9, TTipoCampo::Numero, nullptr, percentualMulta},
    {83, 6, TTipoCampo::Texto},
    {89, 2, TTipoCampo::Texto, u"00"},
    {91, 2, TTipoCampo::Texto, u"00"},
    {93, 1, TTipoCampo::Texto, nullptr, tipoAvalista},
    {94, 14, TTipoCampo::Numero, nullptr, fontes::cnpjCpfAvalista},
    {108, 1, TTipoCampo::Numero, nullptr, fontes::carteira},
    {109, 2, TTipoCampo::Texto, nullptr, fontes::ocorrencia},
    {111, 10, TTipoCampo::Texto, nullptr, fontes::numeroDocumento},
    {121, 6, TTipoCampo::Data, u"ddmmyy", fontes::vencimento},
    {127, 3, TTipoCampo::Texto, u"000"},
    {130, 10, TTipoCampo::Valor, nullptr, fontes::valorDocumento},
    {140, 3, TTipoCampo::Numero, nullptr, fontes::numeroBanco},
    {143, 5, TTipoCampo::Texto, nullptr, agenciaEmissao},
    {148, 2, TTipoCampo::Texto, nullptr, tipoEmissao},
    {150, 1, TTipoCampo::Texto, nullptr, fontes::aceite},
    {151, 6, TTipoCampo::Data, u"ddmmyy", fontes::dataDocumento},
    {157, 4, TTipoCampo::Texto, nullptr, instrucoes},
    {161, 1, TTipoCampo::Texto, nullptr, tipoMora},
    {162, 12, TTipoCampo::Numero, nullptr, valorMora},
    {174, 6, TTipoCampo::Data, u"ddmmyy", fontes::dataDesconto},
    {180, 13, TTipoCampo::Valor, nullptr, fontes::valorDesconto},
    {193, 13, TTipoCampo::Valor, nullptr, fontes::valorIOF},
    {206, 13, TTipoCampo::Valor, nullptr, fontes::valorAbatimento},
    {219, 2, TTipoCampo::Texto, nullptr, fontes::tipoSacado},
    {221, 14, TTipoCampo::Numero, nullptr, fontes::cnpjCpfSacado},
    {235, 40, TTipoCampo::Texto, nullptr, fontes::nomeSacado},
    {275, 40, TTipoCampo::Texto, nullptr, enderecoSacado},
    {315, 12, TTipoCampo::Texto, nullptr, fontes::bairroSacado},
    {327, 8, TTipoCampo::Texto, nullptr, fontes::cepSacado},
    {335, 15, TTipoCampo::Texto, nullptr, fontes::cidadeSacado},
    {350, 2, TTipoCampo::Texto, nullptr, fontes::ufSacado},
    {352, 40, TTipoCampo::Texto, nullptr, mensagem},
    {392, 2, TTipoCampo::Texto, u"00"},
    {394, 1, TTipoCampo::Texto, u"0"},
    {395, 6, TTipoCampo::Numero, nullptr, fontes::sequencia},
};

// The sequence is the number of entries already in the remittance plus one, so the context has to
// be built before its own record is appended: with an empty list the header gets 1. It keeps
// pointers to the layout, the title and the list and copies none of them, so it must not outlive
// the call that builds it.
TContextoRegistro contexto(const TFscBancoClass &banco, const QStringList &remessa,
                           const TFscTitulo *t = nullptr)
{
    TContextoRegistro c;
    c.Banco = &banco;
    c.Titulo = t;
    c.Sequencia = int(remessa.size()) + 1;
    c.Agora = banco.Agora();
    c.Remessa = &remessa;
    return c;
}

} // namespace

QString CodigoContaBanestes400(const TFscCedente &cedente)
{
    // The digit is joined before the text is reduced to digits, so dots and dashes drop out of
    // both parts alike. Account "0012345678" with digit "9" loses its first character, becomes
    // "0123456789" and is filled on the left to "00123456789".
    const QString conta = cedente.Conta().trimmed().mid(1, 11) + cedente.ContaDigito.trimmed();
    return AjustaNumero(shared::ApenasNumeros(conta), 11);
}

TFscBancoBanestes::TFscBancoBanestes(TFscBanco *AOwner) : TFscBancoClass(AOwner)
{
    // These settings steer the inherited code. The limit of 8 for the nosso número matches the cut
    // in nossoNumeroComDigitos, and the digit rule is the one that both steps of
    // CalcularDigitoVerificador use.
    fpDigito = 3;
    fpNome = QStringLiteral("Banestes");
    fpNumero = 21;
    fpTamanhoMaximoNossoNum = 8;
    fpTamanhoAgencia = 3;
    fpTamanhoConta = 11;
    fpTamanhoCarteira = 2;
    fpLayoutVersaoArquivo = 40;
    fpLayoutVersaoLote = 40;
    fpCodigosMoraAceitos = QStringLiteral("01239");
    fpRegraDigito = RegraBanestes;
    fpCodigosRemessa = CodigosRemessa;
}

// Left empty on purpose, like the next one: the overrides replace the base class's requirement, so
// an agency or account without a check digit is not refused here.
void TFscBancoBanestes::EhObrigatorioAgenciaDV() {}

void TFscBancoBanestes::EhObrigatorioContaDV() {}

// The second digit depends on the first, so the order is fixed. Number 00000037 gives 7x2 + 3x3 =
// 23, which leaves 1 and is written 0; then 000000370 gives 0x2 + 7x3 + 3x4 = 33, which leaves 0
// and is written 0: the result is "00". CalculaPorRegra leaves its result in fpModulo, and
// FormatarDigitoVerificador must be called straight after it, before another calculation replaces
// that result.
QString TFscBancoBanestes::CalcularDigitoVerificador(const TFscTitulo &titulo)
{
    const QString primeiro = TFscBancoClass::CalcularDigitoVerificador(titulo);
    CalculaPorRegra(fpModulo, fpRegraDigito, titulo.NossoNumero() + primeiro);
    return primeiro + FormatarDigitoVerificador();
}

// The remittance number is left unnamed because no row of the header table writes it.
void TFscBancoBanestes::GerarRegistroHeader400(int, QStringList &ARemessa)
{
    AnexaRegistrosMaiusculos(ARemessa, Header400(CamposHeader400, contexto(*this, ARemessa)));
}

void TFscBancoBanestes::GerarRegistroTransacao400(TFscTitulo &titulo, QStringList &aRemessa)
{
    // Pre-printed emission is refused before anything is appended, so the list stays as it was
    // when this raises. Without the test the record would go out with the "21" of the bank's
    // ordinary emission.
    if (Cedente().ResponEmissao == TFscResponEmissao::tbBancoPreEmite)
        throw EFscBoleto(QStringLiteral("Título %1: a emissão pré-emitida pelo banco não tem código no "
                                        "arquivo de remessa do Banestes.")
                             .arg(titulo.NumeroDocumento));
    AnexaRegistrosMaiusculos(aRemessa,
                             MontaRegistro(CamposDetalhe400, contexto(*this, aRemessa, &titulo), 400));
}

void TFscBancoBanestes::GerarRegistroTrailler400(QStringList &ARemessa)
{
    AnexaRegistrosMaiusculos(ARemessa, Trailer400(contexto(*this, ARemessa)));
}

void RegistraLayoutBanestes()
{
    // The factory makes a new layout for each owner that asks, so the counters kept in a layout
    // object are not shared between owners. It has to be registered before a boleto of this
    // collection kind is prepared.
    RegistraLayoutBanco(TFscTipoCobranca::cobBanestes,
                        [](TFscBanco *dono) -> std::unique_ptr<TFscBancoClass> {
                            return std::make_unique<TFscBancoBanestes>(dono);
                        });
}

} // namespace tavil::backoffice::boleto
