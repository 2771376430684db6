// What the files of the DANFE's datasets share: the fields of each dataset and the small value formats.
#pragma once

#include "fiscal/danfe/danfe_dados.h"

#include <QFile>
#include <QFileInfo>

#include "fiscal/danfe/nfe_danfe_class.h"
#include "fiscal/dfe/access_key.h"
#include "fiscal/enums/payment_codes.h"
#include "fiscal/enums/state_codes.h"
#include "fiscal/enums/tax_codes.h"
#include "fiscal/webservices/evento_nfe.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "fiscal/webservices/nfe_inutilizacao.h"
#include "platform/core/format.h"

namespace tavil::fiscal {

using T = TTipoCampoDanfe;

// --- field lists --------------------------------------------------------------------------------------

namespace dados_danfe {

// Builds text fields from pairs of name and size, so t goes into tamanho, the length at which the
// dataset cuts a longer value. The list order becomes the field order. Names are read as Latin-1,
// which suits the plain ASCII names the layouts bind to.
inline std::vector<TCampoDanfe> textos(std::initializer_list<std::pair<const char *, int>> lista)
{
    std::vector<TCampoDanfe> r;
    for (const auto &[n, t] : lista)
        r.push_back({QString::fromLatin1(n), T::Texto, t});
    return r;
}

// The counterpart of textos for numeric fields. The size is 0 because tamanho only limits texts; a
// number is stored as it is and its format is left to whoever prints it.
inline std::vector<TCampoDanfe> floats(std::initializer_list<const char *> lista)
{
    std::vector<TCampoDanfe> r;
    for (const char *n : lista)
        r.push_back({QString::fromLatin1(n), T::Float, 0});
    return r;
}

// One list for both LocalRetirada and LocalEntrega, so the two datasets cannot drift apart. The
// sizes are for printed forms, not raw ones: CNPJ has 18 characters because 14 digits gain two
// dots, a slash and a hyphen, and CEP has 9 because 8 digits gain a hyphen.
inline std::vector<TCampoDanfe> camposLocal()
{
    return textos({{"CNPJ", 18},
                   {"XLgr", 60},
                   {"Nro", 60},
                   {"XCpl", 60},
                   {"XBairro", 60},
                   {"CMun", 7},
                   {"XMun", 60},
                   {"UF", 2},
                   {"XNome", 60},
                   {"CEP", 9},
                   {"CPais", 4},
                   {"XPais", 60},
                   {"Fone", 17},
                   {"IE", 15}});
}

// Picks the field list by dataset name. The comparison is exact, including case, unlike the field
// names inside a dataset. A name that matches no branch gets an empty list and no error, so a
// misspelt name shows up only as a dataset without fields. Renaming, shrinking or retyping a field
// here changes what the layouts bind to.
inline std::vector<TCampoDanfe> camposDataSet(const QString &nome)
{
    // Id takes the 44 digits of the access key, while Chave is wider because it holds the same key
    // with separators: in groups of four, 44 digits need 10 of them, 54 characters in all. DEmi
    // has 19 characters so that it can hold a date with its time, which model 65 prints. Mod_ is
    // also read back by CarregaDadosDestinatario, so its name and its text type matter outside the
    // layouts.
    if (nome == QLatin1String("Identificacao"))
        return {{"Id", T::Texto, 44},
                {"Versao", T::Float, 0},
                {"Chave", T::Texto, 60},
                {"cUF", T::Texto, 2},
                {"cNF", T::Texto, 9},
                {"NatOp", T::Texto, 60},
                {"IndPag", T::Texto, 1},
                {"Mod_", T::Texto, 2},
                {"Serie", T::Texto, 3},
                {"NNF", T::Texto, 11},
                {"DEmi", T::Texto, 19},
                {"DSaiEnt", T::Texto, 10},
                {"TpNF", T::Texto, 1},
                {"CMunFG", T::Texto, 7},
                {"TpImp", T::Texto, 1},
                {"TpEmis", T::Texto, 1},
                {"CDV", T::Texto, 1},
                {"TpAmb", T::Texto, 1},
                {"FinNFe", T::Texto, 1},
                {"ProcEmi", T::Texto, 1},
                {"VerProc", T::Texto, 6},
                {"HoraSaida", T::Texto, 10},
                {"MensagemFiscal", T::Texto, 200},
                {"URL", T::Texto, 1000},
                {"xPed", T::Texto, 20}};
    // DADOS_ENDERECO is the composed address block. CarregaDadosEmitente builds it from the other
    // fields of this row after they were stored, so a smaller size for XLgr or XMun, for example,
    // shortens the block too.
    if (nome == QLatin1String("Emitente"))
        return textos({{"CNPJ", 18},  {"XNome", 60}, {"XFant", 60},     {"XLgr", 60},
                       {"Nro", 60},   {"XCpl", 60},  {"XBairro", 60},   {"CMun", 7},
                       {"XMun", 60},  {"UF", 2},     {"CEP", 9},        {"CPais", 4},
                       {"XPais", 60}, {"Fone", 17},  {"IE", 15},        {"IM", 15},
                       {"IEST", 15},  {"CRT", 1},    {"DESCR_CST", 30}, {"DADOS_ENDERECO", 1000}});
    // CNPJCPF has 20 characters rather than the 18 of a formatted CNPJ because it also carries the
    // identification of a foreign recipient. Consumidor is the composed text with document, name
    // and address, filled for model 65 and blank for the others.
    if (nome == QLatin1String("Destinatario"))
        return textos({{"CNPJCPF", 20},
                       {"XNome", 60},
                       {"XLgr", 60},
                       {"Nro", 60},
                       {"XCpl", 60},
                       {"XBairro", 60},
                       {"CMun", 7},
                       {"XMun", 60},
                       {"UF", 2},
                       {"CEP", 9},
                       {"CPais", 4},
                       {"XPais", 60},
                       {"Fone", 17},
                       {"IE", 18},
                       {"Consumidor", 400}});
    // Most amounts are texts because they arrive already formatted, and layouts print them without
    // doing arithmetic. QCom, VUnCom, QTrib and vUnTrib keep the raw numbers beside the formatted
    // Quantidade and ValorUnitario. Those two, and Unidade, are wider than a single value needs
    // because they can hold the commercial and the taxable figure together.
    if (nome == QLatin1String("DadosProdutos"))
        return {{"CProd", T::Texto, 60},
                {"cEAN", T::Texto, 60},
                {"XProd", T::Texto, 120},
                {"infAdProd", T::Texto, 1000},
                {"NCM", T::Texto, 9},
                {"EXTIPI", T::Texto, 8},
                {"genero", T::Texto, 8},
                {"CFOP", T::Texto, 4},
                {"UCom", T::Texto, 6},
                {"QCom", T::Float, 0},
                {"VUnCom", T::Float, 0},
                {"VProd", T::Texto, 18},
                {"cEANTrib", T::Texto, 60},
                {"UTrib", T::Texto, 6},
                {"QTrib", T::Float, 0},
                {"vUnTrib", T::Float, 0},
                {"vFrete", T::Texto, 18},
                {"vOutro", T::Texto, 18},
                {"vSeg", T::Texto, 18},
                {"vDesc", T::Texto, 18},
                {"ORIGEM", T::Texto, 1},
                {"CST", T::Texto, 3},
                {"vBC", T::Texto, 18},
                {"pICMS", T::Texto, 18},
                {"vICMS", T::Texto, 18},
                {"vIPI", T::Texto, 18},
                {"vIPIDevol", T::Texto, 18},
                {"pIPI", T::Texto, 18},
                {"VTotTrib", T::Texto, 18},
                {"ChaveNFe", T::Texto, 50},
                {"vISSQN", T::Texto, 18},
                {"vBcISSQN", T::Texto, 18},
                {"vBcST", T::Texto, 18},
                {"pMVAST", T::Texto, 18},
                {"pICMSST", T::Texto, 18},
                {"vICMSST", T::Texto, 18},
                {"DescricaoProduto", T::Texto, 10000},
                {"Unidade", T::Texto, 14},
                {"Quantidade", T::Texto, 50},
                {"ValorUnitario", T::Texto, 50},
                {"ValorLiquido", T::Texto, 18},
                {"ValorAcrescimos", T::Texto, 18},
                {"ValorDescontos", T::Texto, 18},
                {"xPed", T::Texto, 15},
                {"nItemPed", T::Inteiro, 0}};
    // Holds one row of settings and messages. Yes/no options come as text in two styles that
    // layouts compare literally: "1" or "0" in LogoExpandido, "S" or "N" in
    // ExpandirDadosAdicionaisAuto. Only ExibeICMSDesoneradoComoDesconto is a real boolean.
    // LogoCarregado is a blob so that the bytes of an image file fit whatever their length.
    if (nome == QLatin1String("Parametros"))
        return {{"poscanhoto", T::Texto, 1},
                {"ResumoCanhoto", T::Texto, 200},
                {"Mensagem0", T::Texto, 60},
                {"Imagem", T::Texto, 256},
                {"Sistema", T::Texto, 300},
                {"Usuario", T::Texto, 60},
                {"Site", T::Texto, 60},
                {"Email", T::Texto, 60},
                {"Desconto", T::Texto, 60},
                {"TotalLiquido", T::Texto, 60},
                {"ChaveAcesso_Descricao", T::Texto, 90},
                {"Contingencia_ID", T::Texto, 36},
                {"Contingencia_Descricao", T::Texto, 60},
                {"Contingencia_Valor", T::Texto, 60},
                {"LinhasPorPagina", T::Inteiro, 0},
                {"LogoExpandido", T::Texto, 1},
                {"DESCR_CST", T::Texto, 30},
                {"ConsultaAutenticidade", T::Texto, 300},
                {"sDisplayFormat", T::Texto, 25},
                {"iFormato", T::Inteiro, 0},
                {"Casas_qCom", T::Inteiro, 0},
                {"Casas_vUnCom", T::Inteiro, 0},
                {"Mask_qCom", T::Texto, 30},
                {"Mask_vUnCom", T::Texto, 30},
                {"LogoCarregado", T::Blob, 0},
                {"QrCodeCarregado", T::Imagem, 1000},
                {"QrCodeLateral", T::Texto, 1},
                {"ImprimeEm1Linha", T::Texto, 1},
                {"ImprimeEmDuasLinhas", T::Texto, 1},
                {"DescricaoViaEstabelec", T::Texto, 30},
                {"QtdeItens", T::Inteiro, 0},
                {"ExpandirDadosAdicionaisAuto", T::Texto, 1},
                {"ImprimeDescAcrescItem", T::Inteiro, 0},
                {"nProt", T::Texto, 30},
                {"dhRecbto", T::DataHora, 0},
                {"poscanhotolayout", T::Texto, 1},
                {"ExibeICMSDesoneradoComoDesconto", T::Booleano, 0}};
    if (nome == QLatin1String("Duplicatas"))
        return {{"NDup", T::Texto, 60},
                {"DVenc", T::Texto, 10},
                {"VDup", T::Float, 0},
                {"ChaveNFe", T::Texto, 50}};
    // Assembled in three steps because VTribFonte, a text, sits between numeric fields and floats
    // can only build numeric ones. Appending in this sequence keeps the field order fixed.
    if (nome == QLatin1String("CalculoImposto")) {
        auto r = floats({"VBC", "VICMS", "VBCST", "VST", "VProd", "VFrete", "VSeg", "VDesc", "vICMSDeson",
                         "VII", "VIPI", "VPIS", "VCOFINS", "VOutro", "VNF", "VTotTrib", "VTribPerc"});
        r.push_back({QStringLiteral("VTribFonte"), T::Texto, 100});
        for (auto &c :
             floats({"vTotPago", "vTroco", "ValorApagar", "VFCP", "VFCPST", "VFCPSTRet", "VIPIDevol"}))
            r.push_back(c);
        return r;
    }
    if (nome == QLatin1String("Transportador"))
        return textos({{"ModFrete", 20},
                       {"CNPJCPF", 18},
                       {"XNome", 60},
                       {"IE", 15},
                       {"XEnder", 60},
                       {"XMun", 60},
                       {"UF", 2}});
    if (nome == QLatin1String("Veiculo"))
        return textos({{"PLACA", 8}, {"UF", 2}, {"RNTC", 20}});
    if (nome == QLatin1String("Volumes"))
        return {{"QVol", T::Float, 0},  {"Esp", T::Texto, 60},  {"Marca", T::Texto, 60},
                {"NVol", T::Texto, 60}, {"PesoL", T::Float, 0}, {"PesoB", T::Float, 0}};
    if (nome == QLatin1String("ISSQN"))
        return floats({"vSERV", "vBC", "vISS", "vDescIncond", "vISSRet"});
    if (nome == QLatin1String("Fatura"))
        return {{"iForma", T::Inteiro, 0}, {"Pagamento", T::Texto, 20}, {"nFat", T::Texto, 60},
                {"vOrig", T::Float, 0},    {"vDesc", T::Float, 0},      {"vLiq", T::Float, 0}};
    // Both places share one list, so a layout band made for one can be bound to the other without
    // changing its fields.
    if (nome == QLatin1String("LocalRetirada") || nome == QLatin1String("LocalEntrega"))
        return camposLocal();
    if (nome == QLatin1String("InformacoesAdicionais"))
        return {{"OBS", T::Texto, 6900}, {"LinhasOBS", T::Inteiro, 0}, {"MensagemSEFAZ", T::Texto, 200}};
    if (nome == QLatin1String("Pagamento"))
        return {{"tPag", T::Texto, 50}, {"vPag", T::Float, 0},   {"vTroco", T::Float, 0},
                {"CNPJ", T::Texto, 50}, {"tBand", T::Texto, 50}, {"cAut", T::Texto, 20}};
    return {}; // Eventos and Inutilizacao: defined at each filling
}

// The fields of an event row, kept apart from camposDataSet because this dataset is defined again
// at each filling. xJust, xCondUso and xCorrecao are blobs, since the length limit applies to
// texts and these can be long. Barras and ChaveAcesso have the widths of a bare 44-digit key and
// of a key with separators.
inline std::vector<TCampoDanfe> camposEventos()
{
    return {{"DescricaoTipoEvento", T::Texto, 150},
            {"Modelo", T::Texto, 2},
            {"Serie", T::Texto, 3},
            {"Numero", T::Texto, 9},
            {"MesAno", T::Texto, 5},
            {"Barras", T::Texto, 44},
            {"ChaveAcesso", T::Texto, 60},
            {"cOrgao", T::Inteiro, 0},
            {"tpAmb", T::Texto, 100},
            {"dhEvento", T::DataHora, 0},
            {"TipoEvento", T::Texto, 6},
            {"DescEvento", T::Texto, 100},
            {"nSeqEvento", T::Inteiro, 0},
            {"versaoEvento", T::Texto, 10},
            {"cStat", T::Inteiro, 0},
            {"xMotivo", T::Texto, 100},
            {"nProt", T::Texto, 20},
            {"dhRegEvento", T::DataHora, 0},
            {"xJust", T::Blob, 0},
            {"xCondUso", T::Blob, 0},
            {"xCorrecao", T::Blob, 0}};
}

// The fields of a voiding result, also defined at each filling. Modelo and Serie are integers here
// but texts in camposEventos, so an expression written for one dataset cannot be copied to the
// other unchanged.
inline std::vector<TCampoDanfe> camposInutilizacao()
{
    return {{"ID", T::Texto, 44},        {"CNPJ", T::Texto, 20},    {"nProt", T::Texto, 20},
            {"Modelo", T::Inteiro, 0},   {"Serie", T::Inteiro, 0},  {"Ano", T::Inteiro, 0},
            {"nNFIni", T::Inteiro, 0},   {"nNFFin", T::Inteiro, 0}, {"xJust", T::Texto, 50},
            {"versao", T::Texto, 20},    {"TpAmb", T::Texto, 32},   {"verAplic", T::Texto, 20},
            {"cStat", T::Inteiro, 0},    {"xMotivo", T::Texto, 50}, {"cUF", T::Texto, 2},
            {"dhRecbto", T::DataHora, 0}};
}

// Turns a Currency into the printed text, so its result belongs in text fields and not in Float
// ones. The product rows pass rates such as pICMS and pIPI through it as well, which gives them
// the same format as the amounts.
inline QString dinheiro(Currency v)
{
    return DinheiroDANFE(v.toDouble());
}

// A zero date means "not informed" and becomes a null QVariant, so the DataHora field stays empty
// instead of showing a meaningless date.
inline QVariant dataHora(platform::TDateTime v)
{
    if (v.isZero())
        return QVariant();
    return v.toDateTime();
}

// Code 135 is not in this list. CarregaDadosParametros tests it separately when it adds the
// cancellation message, so adding it here would also change the protocol description chosen there.
inline bool cancelada(int cStat)
{
    return cStat == 101 || cStat == 151 || cStat == 155;
}

// Shares no code with cancelada, so a single status can never count as both. Only the component's
// own Cancelada flag can coincide with a denial.
inline bool denegada(int cStat)
{
    return cStat == 110 || cStat == 301 || cStat == 302 || cStat == 303;
}

// Anything other than taProducao is labelled as having no fiscal value, so an unexpected
// environment is never printed as production. The longer text has 30 characters and fits the 32 of
// TpAmb in camposInutilizacao.
inline QString textoAmbiente(TfscTipoAmbiente a)
{
    return a == TfscTipoAmbiente::taProducao ? QStringLiteral("PRODUÇÃO")
                                             : QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL");
}

} // namespace dados_danfe
using namespace dados_danfe;

} // namespace tavil::fiscal
