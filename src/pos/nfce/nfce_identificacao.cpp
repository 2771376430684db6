// PreencheIdentificacaoNFCe: the identification group of the NFC-e from the sale's header.
#include "pos/nfce/nfce_identificacao.h"

namespace tavil::pos {

// Writes into the existing document and leaves alone the fields whose condition does not hold,
// such as the contingency and departure ones.
void PreencheIdentificacaoNFCe(fiscal::TNFe &doc, const TCabecalhoVendaPdv &cabecalho,
                               const TDadosIdentificacaoNFCe &dados)
{
    using namespace fiscal;
    TIde &ide = doc.Ide;
    ide.tpAmb = dados.ambiente;
    if (dados.contingencia) {
        ide.tpEmis = TfscTipoEmissao::teOffLine;
        ide.dhCont = platform::TDateTime::fromDateTime(dados.inicioContingencia);
        ide.xJust = dados.motivoContingencia;
    } else {
        ide.tpEmis = TfscTipoEmissao::teNormal;
    }
    ide.indFinal = TfscConsumidorFinal::cfConsumidorFinal;
    // An empty or non-numeric indicator converts to 0 and so counts as presence at the counter.
    ide.indPres = cabecalho.indicadorPresenca.trimmed().toInt() == 4
                      ? TfscPresencaComprador::pcEntregaDomicilio
                      : TfscPresencaComprador::pcPresencial;
    ide.tpImp = TfscTipoImpressao::tiNFCe;
    const bool entrega = ide.indPres == TfscPresencaComprador::pcEntregaDomicilio;
    // Depends on the presence decided just above, so that has to be set first.
    if (entrega || dados.dadosIntermediador) {
        ide.indIntermed = cabecalho.indicadorIntermediador.trimmed() == QLatin1String("1")
                              ? TindIntermed::iiOperacaoComIntermediador
                              : TindIntermed::iiOperacaoSemIntermediador;
    } else {
        ide.indIntermed = TindIntermed::iiSemOperacao;
    }
    ide.procEmi = TfscProcessoEmissao::peAplicativoContribuinte;
    ide.verProc = dados.versaoProcesso;
    ide.natOp = cabecalho.naturezaOperacao;
    // Trimmed only for the test: a nature that has text is kept as recorded, outer blanks
    // included.
    if (ide.natOp.trimmed().isEmpty())
        ide.natOp = QStringLiteral("VENDA");
    ide.nNF = cabecalho.numero;
    bool cnfOk = false;
    // The cNF is the eight digits before the check digit of the 44-digit key, at offsets 35 to 42.
    // An empty or short key fails the conversion and gives 0.
    ide.cNF = dados.chave.mid(35, 8).toInt(&cnfOk);
    if (!cnfOk)
        ide.cNF = 0;
    ide.modelo = cabecalho.modelo.trimmed().toInt();
    ide.serie = cabecalho.serie.trimmed().toInt();
    const QTime hora = dados.emissao.time();
    // Rebuilt from hour, minute and second to drop the milliseconds.
    ide.dEmi = platform::TDateTime::fromDateTime(
        QDateTime(dados.emissao.date(), QTime(hora.hour(), hora.minute(), hora.second())));
    // The sale's departure, as recorded.
    if (cabecalho.saida.isValid()) {
        ide.dSaiEnt = platform::TDateTime::fromDate(cabecalho.saida);
        ide.hSaiEnt = platform::TDateTime::fromTime(cabecalho.hora);
    }
    ide.cMunFG = dados.cidadeEmitente;
    // The first two digits of an IBGE city code are its state: 3550308 gives 35.
    ide.cUF = QString::number(dados.cidadeEmitente).left(2).toInt();
    ide.idDest = TfscDestinoOperacao::doInterna;
    doc.Dest.indIEDest = TfscindIEDest::inNaoContribuinte;
}

} // namespace tavil::pos
