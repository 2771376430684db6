/*
 * Checks an NF-e or NFC-e document tree against numbered rejection rules and gathers the messages
 * of those that fail. ValidarRegrasdeNegocios builds a Contexto that refers to the document and
 * the configuration, then passes it through the header rules and after them the item rules. The
 * header rules run in groups: those common to all models, those of the document's own model,
 * billing where it applies, and the authorised downloads. A failed rule appends to the shared
 * erros text without stopping the run, so one call can report many findings, and an empty text at
 * the end means success.
 */
#include "fiscal/nfe/rules/nfe_validation.h"

#include "fiscal/dfe/access_key.h"
#include "fiscal/dfe/field_validators.h"
#include "fiscal/enums/state_codes.h"
#include "fiscal/nfe/nfe_componente.h"
#include "fiscal/nfe/rules/nfe_validation_internal.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

namespace regras {

namespace {

using platform::TDateTime;

// Municipality code for places abroad. Its first two digits, 99, are what regrasLocal expects in
// place of a state code when the state is "EX".
constexpr int kMunicipioExterior = 9999999;

// Pads with zeros on the left to the given width, so 7 at width 3 gives "007". The last argument
// also cuts longer numbers to the width, keeping the leading digits, so the key fields after this
// one do not shift.
QString fixo(long long valor, int largura)
{
    return QString::number(valor).rightJustified(largura, QLatin1Char('0'), true);
}

// The numeric code the key carries: a code of zero read from a document is held as -2.
int codigoNumericoDaChave(const TIde &ide)
{
    // Any negative code counts as zero, so the key is compared with "00000000" in that place.
    return ide.cNF < 0 ? 0 : ide.cNF;
}

// The key must be the concatenation of the identification fields (the check digit is rule 253's).
bool ConferirChaveAcesso(const TNFe &nfe)
{
    // The expected text has 43 digits when the emission type is one digit: state 2, year 2, month
    // 2, CNPJ or CPF 14, model 2, series 3, number 9, emission type 1 and numeric code 8. An
    // 11-digit CPF gets three leading zeros to fill its 14 places.
    const TIde &ide = nfe.Ide;
    const QDate emissao = ide.dEmi.date();
    const QString esperado = fixo(ide.cUF, 2) + fixo(emissao.year() % 100, 2) + fixo(emissao.month(), 2) +
                             shared::ApenasNumeros(nfe.Emit.CNPJCPF).rightJustified(14, QLatin1Char('0')) +
                             fixo(ide.modelo, 2) + fixo(ide.serie, 3) + fixo(ide.nNF, 9) +
                             TipoEmissaoToStr(ide.tpEmis) + fixo(codigoNumericoDaChave(ide), 8);
    // Only digits of the Id count, so a letter prefix does not matter. Cutting to the expected
    // length drops the check digit, and an Id that is too short can't match.
    return shared::ApenasNumeros(nfe.infNFe.ID).left(esperado.size()) == esperado;
}

bool emContingenciaSVC(TfscTipoEmissao t)
{
    return t == TfscTipoEmissao::teSVCAN || t == TfscTipoEmissao::teSVCRS;
}

// Rules 513/276/277 of the pick-up place and 515/278/279 of the delivery place.
void regrasLocal(Contexto &c, const TLocal &local, const QString &r9999999, const QString &rDigito,
                 const QString &rUF)
{
    // A place left blank, with no state, no municipality name and code 0, fails none of the three
    // rules, so callers need not test whether the place was filled in.
    const bool exterior = local.UF == QLatin1String("EX");
    c.regra(exterior && local.cMun != kMunicipioExterior, r9999999);
    c.regra(!exterior && !local.xMun.isEmpty() && !CodigoMunicipioValido(local.cMun), rDigito);
    // An unknown state abbreviation gives 0 from codigoUF, which the first two digits of a
    // positive code can't equal, so it fails here. For "SP" and 3550308 both sides are 35.
    c.regra(!local.UF.isEmpty() && local.cMun > 0 &&
                doisPrimeirosDigitos(local.cMun) != (exterior ? 99 : codigoUF(local.UF)),
            rUF);
}

void regrasTodosModelos(Contexto &c)
{
    // The rules are independent and append in the order written, so one wrong field can produce
    // several messages. Moving a rule changes the order of the text but not the result.
    const TNFe &n = c.nfe;
    const TIde &ide = n.Ide;
    const QString &ufEmit = n.Emit.EnderEmit.UF;
    const TfscTipoEmissao forma = c.config.FormaEmissao;

    c.regra(n.infNFe.Versao < 3.10, QStringLiteral("701-Rejeição: Versão inválida"));
    c.regra(!ConferirChaveAcesso(n),
            QStringLiteral("502-Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à concatenação "
                           "dos campos correspondentes"));
    c.regra(!CodigoNumericoPermitido(codigoNumericoDaChave(ide), ide.nNF, 8),
            QStringLiteral("897-Rejeição: Código numérico em formato inválido "));
    // This compares the issuer's municipality with the configured authorising state, while rule
    // 273 below compares the same code with the state in the issuer's own address.
    c.regra(doisPrimeirosDigitos(n.Emit.EnderEmit.cMun) != c.config.UFCodigo,
            QStringLiteral("226-Rejeição: Código da UF do Emitente diverge da UF autorizadora"));
    // c.agora already holds the 5 minutes of tolerance, so with the clock at 12:00 an emission
    // time of 12:04 passes and 12:06 fails.
    c.regra(ide.dEmi > c.agora,
            QStringLiteral("703-Rejeição: Data-Hora de Emissão posterior ao horário de recebimento"));
    // Dates count in days, so 30.0 means thirty days. Time of day takes part in the comparison.
    c.regra(ide.dEmi < c.agora - 30.0, QStringLiteral("228-Rejeição: Data de Emissão muito atrasada"));
    c.regra(!ChaveAcessoValida(n.infNFe.ID),
            QStringLiteral("253-Rejeição: Digito Verificador da chave de acesso composta inválida"));
    c.regra(!CodigoMunicipioValido(ide.cMunFG),
            QStringLiteral("270-Rejeição: Código Município do Fato Gerador: dígito inválido"));
    c.regra(doisPrimeirosDigitos(ide.cMunFG) != codigoUF(ufEmit),
            QStringLiteral("271-Rejeição: Código Município do Fato Gerador: difere da UF do emitente"));
    // The next three rules set the document's emission type against the configured one: SCAN and
    // SVC types are refused under a normal configuration, a SCAN configuration requires SCAN, and
    // an SVC configuration accepts either of the two SVC types.
    c.regra((ide.tpEmis == TfscTipoEmissao::teSCAN || emContingenciaSVC(ide.tpEmis)) &&
                forma == TfscTipoEmissao::teNormal,
            QStringLiteral("570-Rejeição: Tipo de Emissão 3, 6 ou 7 só é válido nas contingências SCAN/SVC"));
    c.regra(forma == TfscTipoEmissao::teSCAN && ide.tpEmis != TfscTipoEmissao::teSCAN,
            QStringLiteral("571-Rejeição: Tipo de Emissão informado diferente de 3 para contingência SCAN"));
    c.regra(emContingenciaSVC(forma) && !emContingenciaSVC(ide.tpEmis),
            QStringLiteral("713-Rejeição: Tipo de Emissão diferente de 6 ou 7 para contingência da SVC "
                           "acessada"));
    c.regra(c.config.Ambiente != ide.tpAmb,
            QStringLiteral("252-Rejeição: Ambiente informado diverge do Ambiente de recebimento (Tipo do "
                           "ambiente da NF-e difere do ambiente do Web Service)"));
    c.regra((ide.procEmi == TfscProcessoEmissao::peAvulsaFisco ||
             ide.procEmi == TfscProcessoEmissao::peAvulsaContribuinte) &&
                ide.tpEmis != TfscTipoEmissao::teNormal,
            QStringLiteral("370-Rejeição: Nota Fiscal Avulsa com tipo de emissão inválido"));
    // Rules 556 and 557 mirror each other: normal emission must carry neither reason nor
    // contingency time, while the three types named in 557 must carry a reason. Emission types
    // outside both lists are not tested for a reason here.
    c.regra(ide.tpEmis == TfscTipoEmissao::teNormal && (!ide.xJust.isEmpty() || !ide.dhCont.isZero()),
            QStringLiteral("556-Justificativa de entrada em contingência não deve ser informada para tipo "
                           "de emissão normal"));
    c.regra((ide.tpEmis == TfscTipoEmissao::teContingencia || ide.tpEmis == TfscTipoEmissao::teFSDA ||
             ide.tpEmis == TfscTipoEmissao::teOffLine) &&
                ide.xJust.isEmpty(),
            QStringLiteral("557-A Justificativa de entrada em contingência deve ser informada"));
    c.regra(ide.dhCont > c.agora,
            QStringLiteral("558-Rejeição: Data de entrada em contingência posterior a data de recebimento"));
    // Unlike the rule above, this one has to exclude a zero date, which would otherwise count as
    // far more than thirty days old.
    c.regra(!ide.dhCont.isZero() && ide.dhCont < c.agora - 30.0,
            QStringLiteral("569-Rejeição: Data de entrada em contingência muito atrasada"));
    c.regra(!CNPJCPFValido(n.Emit.CNPJCPF), QStringLiteral("207-Rejeição: CNPJ do emitente inválido"));
    c.regra(!CodigoMunicipioValido(n.Emit.EnderEmit.cMun),
            QStringLiteral("272-Rejeição: Código Município do Emitente: dígito inválido"));
    c.regra(doisPrimeirosDigitos(n.Emit.EnderEmit.cMun) != codigoUF(ufEmit),
            QStringLiteral("273-Rejeição: Código Município do Emitente: difere da UF do emitente"));
    c.regra(n.Emit.IE.isEmpty(), QStringLiteral("229-Rejeição: IE do emitente não informada"));
    c.regra(!IEValida(n.Emit.IE, ufEmit), QStringLiteral("209-Rejeição: IE do emitente inválida "));
    // Only recipients with 14 or more digits are tested as a CNPJ here, so an absent recipient
    // passes. The CPF test is in regrasNFe and thus applies to model 55 only.
    c.regra(shared::ApenasNumeros(n.Dest.CNPJCPF).size() > 13 && !CNPJValido(n.Dest.CNPJCPF),
            QStringLiteral("208-Rejeição: CNPJ do destinatário inválido"));

    regrasLocal(
        c, n.Retirada,
        QStringLiteral("513-Rejeição: Código Município do Local de Retirada deve ser 9999999 para UF "
                       "retirada = \"EX\""),
        QStringLiteral("276-Rejeição: Código Município do Local de Retirada: dígito inválido"),
        QStringLiteral("277-Rejeição: Código Município do Local de Retirada: difere da UF do Local de "
                       "Retirada"));
    regrasLocal(c, n.Entrega,
                QStringLiteral("515-Rejeição: Código Município do Local de Entrega deve ser 9999999 para UF "
                               "entrega = \"EX\""),
                QStringLiteral("278-Rejeição: Código Município do Local de Entrega: dígito inválido"),
                QStringLiteral("279-Rejeição: Código Município do Local de Entrega: difere da UF do Local de "
                               "Entrega"));

    const TTransporta &transp = n.Transp.Transporta;
    // The digit count chooses between the CNPJ and the CPF test, so punctuation in the field does
    // not affect the choice. The branco tests let a document without a transporter pass both.
    const int digitosTransp = int(shared::ApenasNumeros(transp.CNPJCPF).size());
    c.regra(!branco(transp.CNPJCPF) && digitosTransp > 13 && !CNPJValido(transp.CNPJCPF),
            QStringLiteral("542-Rejeição: CNPJ do Transportador inválido"));
    c.regra(!branco(transp.CNPJCPF) && digitosTransp < 12 && !CPFValido(transp.CNPJCPF),
            QStringLiteral("543-Rejeição: CPF do Transportador inválido"));
    // The state is needed because the registration in the next rule is validated for that state.
    c.regra(!branco(transp.IE) && branco(transp.UF),
            QStringLiteral("559-Rejeição: UF do Transportador não informada"));
    c.regra(!branco(transp.IE) && !IEValida(transp.IE, transp.UF),
            QStringLiteral("544-Rejeição: IE do Transportador inválida"));
}

bool algumPreenchido(std::initializer_list<QString> textos)
{
    // Text made only of spaces counts as not filled, and an empty list gives false.
    for (const QString &t : textos) {
        if (!branco(t))
            return true;
    }
    return false;
}

void regrasNFCe(Contexto &c)
{
    const TNFe &n = c.nfe;
    const TIde &ide = n.Ide;
    // Home delivery switches several rules below: it lifts the bans on non-presential sale,
    // freight and transporter data (717, 753, 754), and in return demands an address and a
    // transporter (787, 786).
    const bool domicilio = ide.indPres == TfscPresencaComprador::pcEntregaDomicilio;
    const TTransp &tr = n.Transp;

    // Since c.agora runs 5 minutes ahead, the real limit is 5 minutes: with the clock at 12:00 it
    // is 12:05 less 10, so anything issued before 11:55 fails. Other emission types, such as
    // offline contingency, have no such limit here, only the thirty days of rule 228.
    c.regra(ide.dEmi < c.agora - 10 * kMinuto &&
                (ide.tpEmis == TfscTipoEmissao::teNormal || ide.tpEmis == TfscTipoEmissao::teSCAN ||
                 emContingenciaSVC(ide.tpEmis)),
            QStringLiteral("704-Rejeição: NFC-e com Data-Hora de emissão atrasada"));
    c.regra(!ide.dSaiEnt.isZero(), QStringLiteral("705-Rejeição: NFC-e com data de entrada/saída"));
    c.regra(ide.tpNF == TfscTipoNFe::tnEntrada,
            QStringLiteral("706-Rejeição: NFC-e para operação de entrada"));
    c.regra(ide.idDest != TfscDestinoOperacao::doInterna,
            QStringLiteral("707-NFC-e para operação interestadual ou com o exterior"));
    c.regra(ide.tpImp != TfscTipoImpressao::tiNFCe && ide.tpImp != TfscTipoImpressao::tiMsgEletronica,
            QStringLiteral("709-Rejeição: NFC-e com formato de DANFE inválido"));
    c.regra(ide.tpEmis == TfscTipoEmissao::teOffLine && n.Emit.EnderEmit.UF == QLatin1String("SP"),
            QStringLiteral("712-Rejeição: NF-e com contingência off-line"));
    c.regra(ide.tpEmis == TfscTipoEmissao::teSCAN,
            QStringLiteral("782-Rejeição: NFC-e não é autorizada pelo SCAN"));
    c.regra(emContingenciaSVC(ide.tpEmis), QStringLiteral("783-Rejeição: NFC-e não é autorizada pela SVC"));
    c.regra(ide.finNFe != TfscFinalidadeNFe::fnNormal,
            QStringLiteral("715-Rejeição: Rejeição: NFC-e com finalidade inválida"));
    c.regra(ide.indFinal != TfscConsumidorFinal::cfConsumidorFinal,
            QStringLiteral("716-Rejeição: NFC-e em operação não destinada a consumidor final"));
    c.regra(ide.indPres != TfscPresencaComprador::pcPresencial && !domicilio,
            QStringLiteral("717-Rejeição: NFC-e em operação não presencial"));
    // States that forbid home delivery by NFC-e: none yet, the list holds a placeholder.
    c.regra(domicilio && n.Emit.EnderEmit.UF == QLatin1String("XX"),
            QStringLiteral("785-Rejeição: NFC-e com entrega a domicílio não permitida pela UF"));
    c.regra(ide.NFref.Count() > 0,
            QStringLiteral("708-Rejeição: NFC-e não pode referenciar documento fiscal"));
    c.regra(!branco(n.Emit.IEST),
            QStringLiteral("718-Rejeição: NFC-e não deve informar IE de Substituto Tributário"));
    // One street is enough, either in the delivery place or in the recipient's address.
    c.regra(domicilio && branco(n.Entrega.xLgr) && branco(n.Dest.EnderDest.xLgr),
            QStringLiteral("787-Rejeição: NFC-e de entrega a domicílio sem a identificação do destinatário"));
    c.regra(n.Dest.indIEDest != TfscindIEDest::inNaoContribuinte,
            QStringLiteral("789-Rejeição: NFC-e para destinatário contribuinte de ICMS"));
    c.regra(!branco(n.Dest.IE), QStringLiteral("729-Rejeição: NFC-e com informação da IE do destinatário"));
    c.regra(!branco(n.Dest.ISUF), QStringLiteral("730-Rejeição: NFC-e com Inscrição Suframa"));
    c.regra(tr.modFrete != TfscModalidadeFrete::mfSemFrete && !domicilio,
            QStringLiteral("753-Rejeição: NFC-e com Frete"));
    const TTransporta &t = tr.Transporta;
    // Rules 754 and 786 exclude each other through domicilio. Without home delivery a single
    // filled field fails; with it both the CNPJ or CPF and the name are required.
    c.regra(!domicilio && algumPreenchido({t.CNPJCPF, t.xNome, t.IE, t.xEnder, t.xMun, t.UF}),
            QStringLiteral("754-Rejeição: NFC-e com dados do Transportador"));
    c.regra(domicilio && (branco(t.CNPJCPF) || branco(t.xNome)),
            QStringLiteral("786-Rejeição: NFC-e de entrega a domicílio sem dados do Transportador"));
    const TretTransp &ret = tr.retTransp;
    // Amounts count as present when above zero, so a withholding group filled with zeros and a
    // blank CFOP passes.
    c.regra(ret.vServ > 0 || ret.vBCRet > 0 || ret.pICMSRet > 0 || ret.vICMSRet > 0 || !branco(ret.CFOP) ||
                ret.cMunFG > 0,
            QStringLiteral("755-Rejeição: NFC-e com dados de Retenção do ICMS no Transporte"));
    c.regra(algumPreenchido({tr.veicTransp.placa, tr.veicTransp.UF, tr.veicTransp.RNTC}),
            QStringLiteral("756-Rejeição: NFC-e com dados do veículo de Transporte"));
    c.regra(tr.Reboque.Count() > 0,
            QStringLiteral("757-Rejeição: NFC-e com dados de Reboque do veículo de Transporte"));
    c.regra(!branco(tr.vagao), QStringLiteral("758-Rejeição: NFC-e com dados do Vagão de Transporte"));
    c.regra(!branco(tr.balsa), QStringLiteral("759-Rejeição: NFC-e com dados da Balsa de Transporte"));
    const TFat &fat = n.Cobr.Fat;
    // One non-blank number, positive amount or instalment is enough to fail, so the billing checks
    // in regrasCobranca have no counterpart for the NFC-e.
    c.regra(!branco(fat.nFat) || fat.vOrig > 0 || fat.vDesc > 0 || fat.vLiq > 0 || n.Cobr.Dup.Count() > 0,
            QStringLiteral("760-Rejeição: NFC-e com dados de cobrança (Fatura, Duplicata)"));
    // The NFC-e needs a payment group in any layout, while regrasNFe makes this depend on the
    // layout version.
    c.regra(n.pag.Count() == 0,
            QStringLiteral("769-Rejeição: NFC-e deve possuir o grupo de Formas de Pagamento"));
    c.regra(algumPreenchido({n.compra.xNEmp, n.compra.xPed, n.compra.xCont}),
            QStringLiteral("762-Rejeição: NFC-e com dados de compras (Empenho, Pedido, Contrato)"));
    c.regra(!branco(n.cana.safra) || !branco(n.cana.ref) || n.cana.fordia.Count() > 0 ||
                n.cana.deduc.Count() > 0,
            QStringLiteral("763-Rejeição: NFC-e com dados de aquisição de Cana"));
}

void regrasNFe(Contexto &c)
{
    const TNFe &n = c.nfe;
    const TIde &ide = n.Ide;
    const bool complementar = ide.finNFe == TfscFinalidadeNFe::fnComplementar;
    // The numeric state code, because the referenced documents hold their state as a number.
    const int ufEmit = codigoUF(n.Emit.EnderEmit.UF);

    // No zero test is needed here, as a missing exit date is not later than the limit. The two
    // rules that follow look for early dates and must exclude it.
    c.regra(ide.dSaiEnt > c.agora + 30.0,
            QStringLiteral("504-Rejeição: Data de Entrada/Saída posterior ao permitido"));
    c.regra(!ide.dSaiEnt.isZero() && ide.dSaiEnt < c.agora - 30.0,
            QStringLiteral("505-Rejeição: Data de Entrada/Saída anterior ao permitido"));
    c.regra(!ide.dSaiEnt.isZero() && ide.dSaiEnt < ide.dEmi,
            QStringLiteral("506-Rejeição: Data de Saída menor que a Data de Emissão"));
    c.regra(ide.tpImp == TfscTipoImpressao::tiNFCe || ide.tpImp == TfscTipoImpressao::tiMsgEletronica,
            QStringLiteral("710-Rejeição: NF-e com formato de DANFE inválido"));
    c.regra(ide.tpEmis == TfscTipoEmissao::teOffLine,
            QStringLiteral("711-Rejeição: NF-e com contingência off-line"));
    // The count of references leads to three separate paths: none fails 254, two or more fail 255,
    // and exactly one goes on to the comparison with the issuer below.
    c.regra(complementar && ide.NFref.Count() == 0,
            QStringLiteral("254-Rejeição: NF-e complementar não possui NF referenciada"));
    c.regra(complementar && ide.NFref.Count() > 1,
            QStringLiteral("255-Rejeição: NF-e complementar possui mais de uma NF referenciada"));
    if (complementar && ide.NFref.Count() == 1) {
        // The enclosing test for exactly one reference is what makes index 0 valid here.
        const TNFrefCollectionItem &ref = ide.NFref.Items(0);
        // An empty CNPJ means that kind of reference was not used and is passed over. The texts
        // are compared as they stand, so both must be written with the same punctuation.
        const bool cnpjNF = !ref.RefNF.CNPJ.isEmpty() && ref.RefNF.CNPJ != n.Emit.CNPJCPF;
        const bool cnpjNFP = !ref.RefNFP.CNPJCPF.isEmpty() && ref.RefNFP.CNPJCPF != n.Emit.CNPJCPF;
        c.regra(cnpjNF || cnpjNFP,
                QStringLiteral("269-Rejeição: CNPJ Emitente da NF Complementar difere do CNPJ da NF "
                               "Referenciada"));
        // A number above zero marks the reference as filled in; without this test an unused group
        // with state 0 would fail against the issuer's state.
        const bool ufNF = ref.RefNF.nNF > 0 && ref.RefNF.cUF != ufEmit;
        const bool ufNFP = ref.RefNFP.nNF > 0 && ref.RefNFP.cUF != ufEmit;
        c.regra(ufNF || ufNFP,
                QStringLiteral("678-Rejeição: NF referenciada com UF diferente da NF-e complementar"));
    }
    c.regra(ide.finNFe == TfscFinalidadeNFe::fnDevolucao && ide.NFref.Count() == 0,
            QStringLiteral("321-Rejeição: NF-e devolução não possui NF referenciada"));
    c.regra(ide.indPres == TfscPresencaComprador::pcEntregaDomicilio,
            QStringLiteral("794-Rejeição: NF-e com indicativo de NFC-e com entrega a domicílio"));

    const TDest &dest = n.Dest;
    const QString digitosDest = shared::ApenasNumeros(dest.CNPJCPF);
    const bool interestadual = ide.idDest == TfscDestinoOperacao::doInterestadual;
    const bool interna = ide.idDest == TfscDestinoOperacao::doInterna;
    const bool exterior = ide.idDest == TfscDestinoOperacao::doExterior;
    const QString &ufDest = dest.EnderDest.UF;
    // Covers 1 to 11 digits. A recipient without any digits passes here and is left to rule 721,
    // which demands a document number for interstate operations.
    c.regra(!digitosDest.isEmpty() && digitosDest.size() < 12 && !CPFValido(dest.CNPJCPF),
            QStringLiteral("237-Rejeição: CPF do destinatário inválido"));
    c.regra(interestadual && branco(dest.CNPJCPF),
            QStringLiteral("721-Rejeição: Operação interestadual deve informar CNPJ ou CPF"));
    c.regra(interna && !branco(dest.idEstrangeiro) && ide.indFinal != TfscConsumidorFinal::cfConsumidorFinal,
            QStringLiteral("723-Rejeição: Operação interna com idEstrangeiro informado deve ser para "
                           "consumidor final"));
    c.regra(branco(dest.xNome), QStringLiteral("724-Rejeição: NF-e sem o nome do destinatário"));
    c.regra(branco(dest.EnderDest.xLgr),
            QStringLiteral("726-Rejeição: NF-e sem a informação de endereço do destinatário"));
    c.regra(ufDest != QLatin1String("EX") && !CodigoMunicipioValido(dest.EnderDest.cMun),
            QStringLiteral("509-Rejeição: Informado código de município diferente de \"9999999\" para "
                           "operação com o exterior"));
    c.regra(exterior && ufDest != QLatin1String("EX"),
            QStringLiteral("727-Rejeição: Operação com Exterior e UF diferente de EX"));
    c.regra(interestadual && ufDest == QLatin1String("EX"),
            QStringLiteral("771-Rejeição: Operação Interestadual e UF de destino com EX"));
    // An internal operation may name a recipient from another state only when the buyer is present
    // at the sale.
    c.regra(interna && ufDest != n.Emit.EnderEmit.UF && ide.indPres != TfscPresencaComprador::pcPresencial,
            QStringLiteral("773-Rejeição: Operação Interna e UF de destino difere da UF do emitente - não "
                           "presencial"));
    c.regra(exterior && dest.indIEDest != TfscindIEDest::inNaoContribuinte,
            QStringLiteral("790-Rejeição: Operação com Exterior para destinatário Contribuinte de ICMS"));
    // The payment group changes sides with the layout: below 4.0 it must be absent, from 4.0 on it
    // must be present. The two conditions can't both hold, so at most one of these messages
    // appears.
    c.regra(!c.versao4() && n.pag.Count() > 0,
            QStringLiteral("768-Rejeição: NF-e não deve possuir o grupo de Formas de Pagamento"));
    c.regra(c.versao4() && n.pag.Count() == 0,
            QStringLiteral("769-Rejeição: NF-e deve possuir o grupo de Formas de Pagamento"));
    c.regra(
        c.versao4() && ide.indPres == TfscPresencaComprador::pcPresencialForaEstabelecimento &&
            ide.NFref.Count() == 0,
        QStringLiteral("864-Rejeição: NF-e com indicativo de Operação presencial, fora do estabelecimento "
                       "e não informada NF referenciada"));
    const TveicTransp &veic = n.Transp.veicTransp;
    // Applies only to interstate operations from layout 4.0 on. One filled vehicle field or one
    // trailer is enough to fail.
    c.regra(c.versao4() && interestadual &&
                (algumPreenchido({veic.placa, veic.UF, veic.RNTC}) || n.Transp.Reboque.Count() > 0),
            QStringLiteral("868-Rejeição: Grupos Veiculo Transporte e Reboque não devem ser informados"));
}

void regrasCobranca(Contexto &c)
{
    const TNFe &n = c.nfe;
    const TFat &fat = n.Cobr.Fat;
    // A document without an invoice, with all amounts zero, passes this rule and the next, since 0
    // is not below 0 and 0 equals 0 minus 0.
    c.regra(fat.vOrig < fat.vDesc,
            QStringLiteral("895-Rejeição: Valor do Desconto da Fatura maior que Valor Original da Fatura"));
    c.regra(fat.vLiq != fat.vOrig - fat.vDesc,
            QStringLiteral("896-Rejeição: Valor Liquido da Fatura difere do Valor Original menos o Valor do "
                           "Desconto"));
    // Keeps only the whole days of the emission time. With a document issued at 14:30, an
    // instalment due the same day at midnight would otherwise count as earlier than the emission.
    const TDateTime diaEmissao = TDateTime(double(n.Ide.dEmi.days()));
    // Starting from the emission day gives the first instalment something to be compared with. If
    // it is due before that day, it therefore fails both 894 and 867.
    TDateTime vencimentoAnterior = diaEmissao;
    Currency somaParcelas;
    for (const TDupCollectionItem &dup : n.Cobr.Dup) {
        c.regra(dup.nDup.isEmpty(),
                QStringLiteral("857-Rejeição: Número da parcela inválido ou não informado"));
        c.regra(dup.dVenc.isZero() || dup.dVenc < diaEmissao,
                QStringLiteral("894-Rejeição: Data de vencimento da parcela não informada ou menor que Data "
                               "de Emissão"));
        // Equal due dates pass; only a step backwards fails, so the instalments must be stored in
        // order of due date.
        c.regra(vencimentoAnterior > dup.dVenc,
                QStringLiteral("867-Rejeição: Data de vencimento da parcela não informada ou menor que a "
                               "Data de vencimento da parcela anterior"));
        // The date is taken over even when it failed, so the next instalment is compared with its
        // direct neighbour and not with the latest date so far.
        vencimentoAnterior = dup.dVenc;
        somaParcelas += dup.vDup;
    }
    // With vOrig 100, vDesc 10 and vLiq 90, three instalments of 30 pass, while three of 29.99 add
    // up to 89.97 and fail. A document without instalments is not tested, and a vLiq of zero
    // leaves only the comparison with vOrig minus vDesc.
    c.regra(n.Cobr.Dup.Count() > 0 &&
                ((fat.vLiq > 0 && somaParcelas < fat.vLiq) || somaParcelas < fat.vOrig - fat.vDesc),
            QStringLiteral("872-Rejeição: Soma do valor das parcelas difere do Valor Líquido da Fatura"));
}

void regrasAutXML(Contexto &c)
{
    for (const TautXMLCollectionItem &aut : c.nfe.autXML) {
        // The digit count sends an entry to exactly one of the two tests: up to 11 digits,
        // including none at all, it is checked as a CPF, above that as a CNPJ.
        const int tamanho = int(shared::ApenasNumeros(aut.CNPJCPF).size());
        c.regra(tamanho <= 11 && !CPFValido(aut.CNPJCPF),
                QStringLiteral("325-Rejeição: CPF autorizado para download inválido"));
        c.regra(tamanho > 11 && !CNPJValido(aut.CNPJCPF),
                QStringLiteral("323-Rejeição: CNPJ autorizado para download inválido"));
    }
}

} // namespace

int codigoUF(const QString &uf)
{
    // Folds zero and negative results into 0, so callers have a single value for "no state" to
    // compare with.
    const int codigo = UFToCodigoUF(uf);
    return codigo > 0 ? codigo : 0;
}

int doisPrimeirosDigitos(int numero)
{
    // Turns a municipality code into its state code: 3550308 gives 35 and 9999999 gives 99. A code
    // of 0 gives 0, which equals what codigoUF returns for an unknown state, so two missing values
    // do not count as a mismatch.
    return QString::number(numero).left(2).toInt();
}

void regrasCabecalho(Contexto &c)
{
    // The sequence of calls fixes the order of the messages. A model other than 55 and 65 gets
    // only the common rules and the download rules.
    regrasTodosModelos(c);
    if (c.nfce())
        regrasNFCe(c);
    if (c.nfe55()) {
        regrasNFe(c);
        // Billing is checked only for model 55 in layout 4.0 or later with normal or complementary
        // purpose; a return, for example, skips it.
        if (c.versao4() && c.finNormalOuComplementar())
            regrasCobranca(c);
    }
    regrasAutXML(c);
}

} // namespace regras

TConfigRegrasNegocio ConfigRegrasNegocio(const TConfiguracoesNFe &configuracoes)
{
    // The values are matched by position, so their order must follow the members of
    // TConfigRegrasNegocio.
    return {configuracoes.Geral.FormaEmissao, configuracoes.WebServices.Ambiente,
            configuracoes.WebServices.UFCodigo};
}

bool ValidarRegrasdeNegocios(const TNFe &nfe, const TConfigRegrasNegocio &config, platform::TDateTime agora,
                             QString &erro)
{
    // The tolerance is added once, here, and the rules read the shifted time from c.agora; adding
    // it again in a rule would double it. The context only refers to nfe and config, so both must
    // outlive it, which holds as it ends with this call.
    regras::Contexto c{nfe, config, agora + 5 * regras::kMinuto, {}, false};
    regras::regrasCabecalho(c);
    // The same context goes on to the item rules, so their findings follow those of the header in
    // erros.
    regras::regrasItens(c);
    if (c.erros.isEmpty()) {
        // Clears text the caller may have left from an earlier check, so that an empty erro goes
        // with a result of true.
        erro.clear();
        return true;
    }
    erro = QStringLiteral("Erro(s) nas Regras de negócios da nota: ") + QString::number(nfe.Ide.nNF) +
           QStringLiteral("\r\n") + c.erros;
    return false;
}

} // namespace tavil::fiscal
