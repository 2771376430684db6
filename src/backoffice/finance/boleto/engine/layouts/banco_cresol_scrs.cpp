// Cresol SC/RS (133): settings, codes and the CNAB 400 records of its correspondent's dialect.

#include "backoffice/finance/boleto/engine/layouts/banco_cresol_scrs.h"

#include "backoffice/finance/boleto/engine/boleto_erro.h"
#include "backoffice/finance/boleto/engine/fontes_registro.h"
#include "backoffice/finance/boleto/engine/fsc_banco.h"
#include "backoffice/finance/boleto/engine/layout_comum.h"
#include "backoffice/finance/boleto/engine/layouts/dialeto_correspondente.h"
#include "backoffice/finance/boleto/engine/partes.h"
#include "backoffice/finance/boleto/engine/registros_febraban400.h"
#include "backoffice/finance/boleto/engine/titulo.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::boleto {

using namespace correspondente;

namespace {

using T = TFscTipoOcorrencia;

const TCodigoRemessa CodigosRemessa[] = {
    {T::toRemessaBaixar, "02", "02"},
    {T::toRemessaProtestoFinsFalimentares, "03", "03"},
    {T::toRemessaConcederAbatimento, "04", "04"},
    {T::toRemessaCancelarAbatimento, "05", "05"},
    {T::toRemessaAlterarVencimento, "06", "06"},
    {T::toRemessaAlterarControleParticipante, "07", "07"},
    {T::toRemessaAlterarNumeroControle, "08", "08"},
    {T::toRemessaProtestar, "09", "09"},
    {T::toRemessaCancelarInstrucaoProtestoBaixa, "10", "10"},
    {T::toRemessaCancelarInstrucaoProtesto, "11", "11"},
    {T::toRemessaAlterarValorTitulo, "20", "20"},
    {T::toRemessaTransferenciaCarteira, "23", "23"},
    {T::toRemessaDevTransferenciaCarteira, "24", "24"},
    {T::toRemessaOutrasOcorrencias, "31", "31"},
};

const TCodigoExato EspeciesDoc[] = {
    {"CH", "01"}, {"DM", "02"}, {"DS", "04"}, {"DR", "06"},  {"LC", "07"}, {"NP", "12"}, {"RC", "17"},
    {"ND", "19"}, {"WR", "26"}, {"DE", "27"}, {"DAM", "28"}, {"DU", "29"}, {"EC", "30"}, {"OU", "99"},
};

TValorCampo convenio(const TContextoRegistro &c)
{
    return c.Banco->Cedente().Convenio;
}

const TCampoRegistro CamposHeader400[] = {
    {27, 20, TTipoCampo::Numero, nullptr, convenio},
    {47, 30, TTipoCampo::TextoDireita, nullptr, fontes::nomeCedente},
    {77, 3, TTipoCampo::Numero, nullptr, fontes::numeroBanco},
    {80, 15, TTipoCampo::Texto, nullptr, fontes::nomeBanco},
    {95, 6, TTipoCampo::Data, u"ddmmyy", fontes::agora},
    {101, 8, TTipoCampo::Texto},
    {109, 2, TTipoCampo::Texto},
    {111, 7, TTipoCampo::Numero, nullptr, fontes::numeroRemessa},
    {118, 277, TTipoCampo::Texto},
    {395, 6, TTipoCampo::Numero, u"1"},
};

// The fine as a percentage: an amount when MultaValorFixo is on, over the document's value.
TValorCampo percentualMulta(const TContextoRegistro &c)
{
    const TFscTitulo &t = titulo(c);
    double percentual = t.PercentualMulta;
    if (t.MultaValorFixo) {
        const double documento = t.ValorDocumento().toDouble();
        percentual = documento > 0 ? t.PercentualMulta / documento * 100.0 : 0;
    }
    return Centesimos(percentual, 4);
}
TValorCampo especie(const TContextoRegistro &c)
{
    return CodigoExato(EspeciesDoc, titulo(c).EspecieDoc, titulo(c).EspecieDoc);
}
TValorCampo enderecoSacado(const TContextoRegistro &c)
{
    const TFscSacado &s = titulo(c).Sacado;
    return QStringList{s.Logradouro, s.Numero, s.Bairro, s.Cidade, s.UF}.join(u' ');
}
// Positions 315-326, which the layout reserves for a first message: the first line of the message.
const TCampoRegistro CamposDetalhe400[] = {
    {1, 1, TTipoCampo::Texto, u"1"},
    {2, 19, TTipoCampo::Texto},
    {21, 1, TTipoCampo::Texto, u"0"},
    {22, 3, TTipoCampo::Numero, nullptr, fontes::carteira},
    {25, 5, TTipoCampo::Numero, nullptr, agencia},
    {30, 7, TTipoCampo::Numero, nullptr, conta},
    {37, 1, TTipoCampo::Texto, nullptr, fontes::contaDigito},
    {38, 25, TTipoCampo::Texto, nullptr, fontes::seuNumero},
    {63, 3, TTipoCampo::Texto},
    {66, 1, TTipoCampo::Texto, nullptr, indicaMulta},
    {67, 4, TTipoCampo::Numero, nullptr, percentualMulta},
    {71, 11, TTipoCampo::Texto, nullptr, nossoNumero},
    {82, 1, TTipoCampo::Texto, nullptr, digitoNossoNumero},
    {83, 10, TTipoCampo::Texto},
    {93, 1, TTipoCampo::Texto, nullptr, fontes::distribuicao},
    {94, 1, TTipoCampo::Texto},
    {95, 10, TTipoCampo::Texto},
    {105, 1, TTipoCampo::Texto},
    {106, 1, TTipoCampo::Texto, u"2"},
    {107, 2, TTipoCampo::Texto},
    {109, 2, TTipoCampo::Texto, nullptr, fontes::ocorrencia},
    {111, 10, TTipoCampo::Texto, nullptr, fontes::numeroDocumento},
    {121, 6, TTipoCampo::Data, u"ddmmyy", fontes::vencimento},
    {127, 13, TTipoCampo::Valor, nullptr, fontes::valorDocumento},
    {140, 8, TTipoCampo::Texto},
    {148, 2, TTipoCampo::Texto, nullptr, especie},
    {150, 1, TTipoCampo::Texto},
    {151, 6, TTipoCampo::Data, u"ddmmyy", fontes::dataDocumento},
    {157, 4, TTipoCampo::Texto},
    {161, 13, TTipoCampo::Valor, nullptr, valorMora},
    {174, 6, TTipoCampo::Data, u"ddmmyy", fontes::dataDesconto},
    {180, 13, TTipoCampo::Valor, nullptr, fontes::valorDesconto},
    {193, 13, TTipoCampo::Valor, nullptr, fontes::valorIOF},
    {206, 13, TTipoCampo::Valor, nullptr, fontes::valorAbatimento},
    {219, 2, TTipoCampo::Texto, nullptr, fontes::tipoSacado},
    {221, 14, TTipoCampo::Numero, nullptr, fontes::cnpjCpfSacado},
    {235, 40, TTipoCampo::Texto, nullptr, fontes::nomeSacado},
    {275, 40, TTipoCampo::Texto, nullptr, enderecoSacado},
    {315, 12, TTipoCampo::Texto, nullptr, fontes::mensagem1},
    {327, 8, TTipoCampo::Texto, nullptr, fontes::cepSacado},
    {335, 60, TTipoCampo::Texto},
    {395, 6, TTipoCampo::Numero, nullptr, fontes::sequencia},
};

const TCampoRegistro CamposMensagem400[] = {
    {1, 1, TTipoCampo::Texto, u"2"},
    {2, 80, TTipoCampo::Texto, nullptr, fontes::mensagem2},
    {82, 80, TTipoCampo::Texto, nullptr, fontes::mensagem3},
    {162, 80, TTipoCampo::Texto, nullptr, fontes::mensagem4},
    {242, 80, TTipoCampo::Texto, nullptr, fontes::mensagem5},
    {322, 6, TTipoCampo::Numero},
    {328, 13, TTipoCampo::Numero},
    {341, 6, TTipoCampo::Numero},
    {347, 13, TTipoCampo::Numero},
    {360, 7, TTipoCampo::Texto},
    {367, 3, TTipoCampo::Numero, nullptr, fontes::carteira},
    {370, 5, TTipoCampo::Numero, nullptr, agencia},
    {375, 7, TTipoCampo::Numero, nullptr, conta},
    {382, 1, TTipoCampo::Texto, nullptr, fontes::contaDigito},
    {383, 11, TTipoCampo::Texto, nullptr, nossoNumero},
    {394, 1, TTipoCampo::Texto, nullptr, digitoNossoNumero},
    {395, 6, TTipoCampo::Numero, nullptr, sequenciaMensagem},
};

} // namespace

TFscBancoCresolSCRS::TFscBancoCresolSCRS(TFscBanco *AOwner) : TFscBancoClass(AOwner)
{
    fpDigito = 2;
    fpNome = QStringLiteral("Bradesco");
    fpNumero = 237;
    fpNumeroCorrespondente = 133;
    fpTamanhoMaximoNossoNum = 11;
    fpTamanhoAgencia = 5;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 2;
    fpRegraDigito = RegraDigitoCarteiraNossoNumero;
    fpCodigosRemessa = CodigosRemessa;
}

TNossoNumeroEDigito TFscBancoCresolSCRS::DefineNossoNumeroEDigito(const TFscTitulo &titulo)
{
    return NossoNumeroCorrespondente(*this, titulo);
}

void TFscBancoCresolSCRS::GerarRegistroHeader400(int NumeroRemessa, QStringList &ARemessa)
{
    AnexaRegistrosMaiusculos(ARemessa, Header400(CamposHeader400, Contexto(*this, ARemessa, NumeroRemessa)));
}

void TFscBancoCresolSCRS::GerarRegistroTransacao400(TFscTitulo &titulo, QStringList &aRemessa)
{
    const TContextoRegistro c = Contexto(*this, aRemessa, 0, &titulo);
    QString registros = MontaRegistro(CamposDetalhe400, c, 400);
    if (titulo.Mensagem.size() >= 2)
        registros += QStringLiteral("\r\n") + MontaRegistro(CamposMensagem400, c, 400);
    AnexaRegistrosMaiusculos(aRemessa, registros);
}

// CNAB 240 is refused before any record is written.
QString TFscBancoCresolSCRS::GerarRegistroHeader240(int)
{
    throw EFscBoleto(MensagemCnab240NaoImplementado());
}

QString TFscBancoCresolSCRS::GerarRegistroTransacao240(TFscTitulo &)
{
    throw EFscBoleto(MensagemCnab240NaoImplementado());
}

void TFscBancoCresolSCRS::GerarRegistroTrailler400(QStringList &ARemessa)
{
    AnexaRegistrosMaiusculos(ARemessa, Trailer400(Contexto(*this, ARemessa)));
}

void RegistraLayoutCresolSCRS()
{
    RegistraLayoutBanco(TFscTipoCobranca::cobBancoCresolSCRS,
                        [](TFscBanco *dono) -> std::unique_ptr<TFscBancoClass> {
                            return std::make_unique<TFscBancoCresolSCRS>(dono);
                        });
}

} // namespace tavil::backoffice::boleto
