// Uniprime Norte do Paraná (084): settings, codes, the protest or negativation instruction and the CNAB 400
// records of its correspondent's dialect.

#include "backoffice/finance/boleto/engine/layouts/uniprime_norte_pr.h"

#include "backoffice/finance/boleto/engine/boleto_erro.h"
#include "backoffice/finance/boleto/engine/fontes_registro.h"
#include "backoffice/finance/boleto/engine/fsc_banco.h"
#include "backoffice/finance/boleto/engine/layout_comum.h"
#include "backoffice/finance/boleto/engine/layouts/dialeto_correspondente.h"
#include "backoffice/finance/boleto/engine/partes.h"
#include "backoffice/finance/boleto/engine/registros_febraban400.h"
#include "backoffice/finance/boleto/engine/titulo.h"

namespace tavil::backoffice::boleto {

using namespace correspondente;

namespace {

using T = TFscTipoOcorrencia;

// Both code columns hold the same value in each row, so a changed code has to be changed in both.
const TCodigoRemessa CodigosRemessa[] = {
    {T::toRemessaBaixar, "02", "02"},
    {T::toRemessaProtestoFinsFalimentares, "03", "03"},
    {T::toRemessaConcederAbatimento, "04", "04"},
    {T::toRemessaCancelarAbatimento, "05", "05"},
    {T::toRemessaAlterarVencimento, "06", "06"},
    {T::toRemessaAlterarControleParticipante, "07", "07"},
    {T::toRemessaAlterarNumeroControle, "08", "08"},
    {T::toRemessaProtestar, "09", "09"},
    {T::toRemessaCancelarInstrucaoProtestoBaixa, "18", "18"},
    {T::toRemessaCancelarInstrucaoProtesto, "19", "19"},
    {T::toRemessaAlterarValorTitulo, "20", "20"},
    {T::toRemessaTransferenciaCarteira, "23", "23"},
    {T::toRemessaDevTransferenciaCarteira, "24", "24"},
    {T::toRemessaOutrasOcorrencias, "31", "31"},
};

const TCodigoExato EspeciesDoc[] = {
    {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"},     {"REC", "05"},
    {"LC", "10"}, {"ND", "11"}, {"DS", "12"}, {"Outros", "99"},
};

// Starts at 27 because Header400 supplies the opening positions. The sequence is the literal 1, as
// the header is the first record of the file.
const TCampoRegistro CamposHeader400[] = {
    {27, 20, TTipoCampo::Numero, nullptr, fontes::codigoCedente},
    {47, 30, TTipoCampo::Texto, nullptr, fontes::nomeCedente},
    {77, 3, TTipoCampo::Numero, nullptr, fontes::numeroBanco},
    {80, 15, TTipoCampo::Texto, nullptr, fontes::nomeBanco},
    {95, 6, TTipoCampo::Data, u"ddmmyy", fontes::agora},
    {101, 8, TTipoCampo::Texto},
    {109, 2, TTipoCampo::Texto, u"MX"},
    {111, 7, TTipoCampo::Numero, nullptr, fontes::numeroRemessa},
    {118, 277, TTipoCampo::Texto},
    {395, 6, TTipoCampo::Numero, u"1"},
};

// PercentualMulta is written as a percentage whatever MultaValorFixo says.
TValorCampo percentualMulta(const TContextoRegistro &c)
{
    // The rate goes out in hundredths of a percent: 2.5 becomes 250, and four digits hold at most
    // 99.99.
    return Centesimos(titulo(c).PercentualMulta, 4);
}
TValorCampo especie(const TContextoRegistro &c)
{
    // The title's own text is also the fallback, so "DM" becomes "01" while a kind that already
    // holds a bank code, such as "01", passes through unchanged.
    return CodigoExato(EspeciesDoc, titulo(c).EspecieDoc, titulo(c).EspecieDoc);
}
TValorCampo instrucao(const TContextoRegistro &c)
{
    return InstrucaoUniprime(titulo(c));
}
TValorCampo enderecoSacado(const TContextoRegistro &c)
{
    const TFscSacado &s = titulo(c).Sacado;
    // An empty part keeps its separator, so a street and complement without a number are joined by
    // two spaces.
    return QStringList{s.Logradouro, s.Numero, s.Complemento}.join(u' ');
}
// The fields cover 1 to 400 without a gap, so resizing one means moving its neighbours. The nosso
// número's 11 positions and the account's 7 match the sizes set in the constructor. Names without
// `fontes::` come from the correspondent's dialect or from the functions above.
const TCampoRegistro CamposDetalhe400[] = {
    {1, 1, TTipoCampo::Texto, u"1"},
    {2, 19, TTipoCampo::Texto},
    {21, 1, TTipoCampo::Texto, u"0"},
    {22, 3, TTipoCampo::Numero, nullptr, fontes::carteira},
    {25, 5, TTipoCampo::Numero, nullptr, agencia},
    {30, 7, TTipoCampo::Numero, nullptr, conta},
    {37, 1, TTipoCampo::Texto, nullptr, fontes::contaDigito},
    {38, 25, TTipoCampo::Texto, nullptr, fontes::seuNumero},
    {63, 3, TTipoCampo::Texto, u"084"},
    {66, 1, TTipoCampo::Texto, nullptr, indicaMulta},
    {67, 4, TTipoCampo::Numero, nullptr, percentualMulta},
    {71, 11, TTipoCampo::Texto, nullptr, nossoNumero},
    {82, 1, TTipoCampo::Texto, nullptr, digitoNossoNumero},
    {83, 10, TTipoCampo::Texto},
    {93, 1, TTipoCampo::Texto, nullptr, fontes::distribuicao},
    {94, 15, TTipoCampo::Texto},
    {109, 2, TTipoCampo::Texto, nullptr, fontes::ocorrencia},
    {111, 10, TTipoCampo::Texto, nullptr, fontes::numeroDocumento},
    {121, 6, TTipoCampo::Data, u"ddmmyy", fontes::vencimento},
    {127, 13, TTipoCampo::Valor, nullptr, fontes::valorDocumento},
    {140, 8, TTipoCampo::Texto},
    {148, 2, TTipoCampo::Texto, nullptr, especie},
    {150, 1, TTipoCampo::Texto, u"N"},
    {151, 6, TTipoCampo::Data, u"ddmmyy", fontes::dataDocumento},
    {157, 4, TTipoCampo::Numero, nullptr, instrucao},
    {161, 13, TTipoCampo::Valor, nullptr, valorMora},
    {174, 6, TTipoCampo::Data, u"ddmmyy", fontes::dataDesconto},
    {180, 13, TTipoCampo::Valor, nullptr, fontes::valorDesconto},
    {193, 13, TTipoCampo::Texto},
    {206, 13, TTipoCampo::Valor, nullptr, fontes::valorAbatimento},
    {219, 2, TTipoCampo::Texto, nullptr, fontes::tipoSacado},
    {221, 14, TTipoCampo::Numero, nullptr, fontes::cnpjCpfSacado},
    {235, 40, TTipoCampo::Texto, nullptr, fontes::nomeSacado},
    {275, 40, TTipoCampo::Texto, nullptr, enderecoSacado},
    {315, 12, TTipoCampo::Texto},
    {327, 8, TTipoCampo::Texto, nullptr, fontes::cepSacado},
    {335, 20, TTipoCampo::Texto, nullptr, fontes::bairroSacado},
    {355, 38, TTipoCampo::Texto, nullptr, fontes::cidadeSacado},
    {393, 2, TTipoCampo::Texto, nullptr, fontes::ufSacado},
    {395, 6, TTipoCampo::Numero, nullptr, fontes::sequencia},
};

// Four messages of 80 fill positions 2 to 321; a fifth message isn't sent.
const TCampoRegistro CamposMensagem400[] = {
    {1, 1, TTipoCampo::Texto, u"2"},
    {2, 80, TTipoCampo::Texto, nullptr, fontes::mensagem1},
    {82, 80, TTipoCampo::Texto, nullptr, fontes::mensagem2},
    {162, 80, TTipoCampo::Texto, nullptr, fontes::mensagem3},
    {242, 80, TTipoCampo::Texto, nullptr, fontes::mensagem4},
    {322, 73, TTipoCampo::Texto},
    {395, 6, TTipoCampo::Numero, nullptr, sequenciaMensagem},
};

} // namespace

// A number in Instrucao1 takes precedence. If it is empty, zero or not a number, the code follows
// from the title: 1 for protest in running days, 2 in working days, 7 for negativation, 3 for
// neither. With no Instrucao1 and a protest 10 running days after the due date the result is
// "0110". Code 99 gives "9900", and a code outside the switch falls back to "0000".
QString InstrucaoUniprime(const TFscTitulo &titulo)
{
    int k = InteiroDoTexto(titulo.Instrucao1);
    if (k == 0) {
        if (titulo.DiasDeProtesto() > 0)
            k = titulo.TipoDiasProtesto() == TFscTipoDiasIntrucao::diCorridos ? 1 : 2;
        else
            k = titulo.DiasDeNegativacao() > 0 ? 7 : 3;
    }
    int dias = 0;
    switch (k) {
    case 1:
        dias = DiasEntreDatas(titulo.Vencimento(), titulo.DataProtesto());
        break;
    case 2:
        // Without a due date there is nothing to count from; the 0 then fails the range check
        // below, so the title is refused.
        dias =
            titulo.Vencimento().value() > 0 ? DiasUteisEntre(titulo.Vencimento(), titulo.DataProtesto()) : 0;
        break;
    case 7:
        dias = DiasEntreDatas(titulo.Vencimento(), titulo.DataNegativacao());
        break;
    case 3:
    case 99:
        break;
    default:
        k = 0;
        break;
    }
    // An explicit 1, 2 or 7 in Instrucao1 is held to the same range as a derived one. Codes 3, 99
    // and 0 carry no days and are exempt.
    if ((k == 1 || k == 2 || k == 7) && (dias < 5 || dias > 55))
        throw EFscBoleto(
            QStringLiteral("O número de dias a protestar / negativar deve ser mínimo 05 a máximo 55 dias"));
    return AjustaNumero(QString::number(k), 2) + AjustaNumero(QString::number(dias), 2);
}

TFscUniprimeNortePR::TFscUniprimeNortePR(TFscBanco *AOwner) : TFscBancoClass(AOwner)
{
    fpDigito = 1;
    fpNome = QStringLiteral("SISPRIME");
    // Held as an integer, so the leading zero is missing here; the detail record writes the bank
    // as the literal "084" instead.
    fpNumero = 84;
    fpTamanhoMaximoNossoNum = 11;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 2;
    fpRegraDigito = RegraDigitoCarteiraNossoNumero;
    fpCodigosRemessa = CodigosRemessa;
}

TNossoNumeroEDigito TFscUniprimeNortePR::DefineNossoNumeroEDigito(const TFscTitulo &titulo)
{
    return NossoNumeroCorrespondente(*this, titulo);
}

void TFscUniprimeNortePR::GerarRegistroHeader400(int NumeroRemessa, QStringList &ARemessa)
{
    AnexaRegistrosMaiusculos(ARemessa, Header400(CamposHeader400, Contexto(*this, ARemessa, NumeroRemessa)));
}

void TFscUniprimeNortePR::GerarRegistroTransacao400(TFscTitulo &titulo, QStringList &aRemessa)
{
    // The context is taken before either record is appended, so both see the same remittance. That
    // is why the message uses sequenciaMensagem: if the detail is number 2, the message must be 3.
    // InstrucaoUniprime can throw while the detail is being built, and as nothing has been
    // appended by then, a refused title leaves `aRemessa` unchanged.
    const TContextoRegistro c = Contexto(*this, aRemessa, 0, &titulo);
    QString registros = MontaRegistro(CamposDetalhe400, c, 400);
    // The test is on the list, not on its text, so a title with blank lines still gets a message
    // record. The CRLF must stay the separator that AnexaRegistrosMaiusculos splits on, or both
    // records would end up in one entry.
    if (!titulo.Mensagem.isEmpty())
        registros += QStringLiteral("\r\n") + MontaRegistro(CamposMensagem400, c, 400);
    AnexaRegistrosMaiusculos(aRemessa, registros);
}

// The layout has no CNAB 240 records: refused before any record is written.
QString TFscUniprimeNortePR::GerarRegistroHeader240(int)
{
    throw EFscBoleto(MensagemCnab240NaoImplementado());
}

QString TFscUniprimeNortePR::GerarRegistroTransacao240(TFscTitulo &)
{
    throw EFscBoleto(MensagemCnab240NaoImplementado());
}

// Call it after the last title, since its context is taken from the records already in `ARemessa`.
void TFscUniprimeNortePR::GerarRegistroTrailler400(QStringList &ARemessa)
{
    AnexaRegistrosMaiusculos(ARemessa, Trailer400(Contexto(*this, ARemessa)));
}

// Has to run before a bank of this type is requested. The factory makes a new layout for each
// `dono`, and its explicit return type turns the derived pointer into the base one.
void RegistraLayoutUniprimeNortePR()
{
    RegistraLayoutBanco(TFscTipoCobranca::cobUniprimeNortePR,
                        [](TFscBanco *dono) -> std::unique_ptr<TFscBancoClass> {
                            return std::make_unique<TFscUniprimeNortePR>(dono);
                        });
}

} // namespace tavil::backoffice::boleto
