// The DANFE's datasets of the document: parameters, identification, issuer, recipient and products.
#include "fiscal/danfe/danfe_dados_apoio.h"

namespace tavil::fiscal {

// Writes the single row that holds the component's options, the messages and the protocol or
// contingency texts. It works without a document too: the options and the watermark are still
// filled, and only the part that depends on FNFe is skipped. Each call rebuilds the row, so values
// stored in it by other code are lost and must be set again afterwards.
void TFscNFeFRClass::CarregaDadosParametros()
{
    TFscNFeDANFEClass &o = Owner();
    TDanfeDataSet &p = DataSet(QStringLiteral("Parametros"));
    // Clearing first keeps the dataset at one row. Get without a row number reads row 0, so after
    // a second filling without this step it would still return the old values.
    p.Limpa();
    p.Append();
    // Blank starting values. Mensagem0 has to be empty before the markers below are added to it,
    // and it is read again near the end of this method.
    p.Set(QStringLiteral("ResumoCanhoto"), QString());
    p.Set(QStringLiteral("Mensagem0"), QString());
    p.Set(QStringLiteral("Contingencia_ID"), QString());
    // The default text, with \r as its line break. The teContingencia and teFSDA branch blanks it
    // further down, so this must stay before the switch.
    p.Set(QStringLiteral("ConsultaAutenticidade"),
          QStringLiteral("Consulta de autenticidade no portal nacional da NF-e\r"
                         "www.nfe.fazenda.gov.br/portal ou no site da Sefaz autorizadora"));
    p.Set(QStringLiteral("ExibeICMSDesoneradoComoDesconto"), o.ExibeICMSDesoneradoComoDesconto);
    // The enum's ordinal is stored as text, so reordering the values of the enum would change what
    // the layouts receive.
    p.Set(QStringLiteral("poscanhoto"), QString::number(int(o.PosCanhoto)));
    p.Set(QStringLiteral("poscanhotolayout"), QString::number(int(o.PosCanhotoLayout)));

    // A document without an ID is treated like no document: no markers, no protocol texts and no
    // QtdeItens.
    if (FNFe && !FNFe->infNFe.ID.isEmpty()) {
        const TNFe &n = *FNFe;
        // A text configured in the component replaces the summary entirely; otherwise it is built
        // from issue date, recipient and total. Both are cut at the 200 characters of the field.
        if (o.ExibeResumoCanhoto)
            p.Set(QStringLiteral("ResumoCanhoto"), !o.TextoResumoCanhoto.isEmpty()
                                                       ? o.TextoResumoCanhoto
                                                       : QStringLiteral("Emissão: ") + DataDANFE(n.Ide.dEmi) +
                                                             QStringLiteral("  Dest/Reme: ") + n.Dest.xNome +
                                                             QStringLiteral("  Valor Total: ") +
                                                             dinheiro(n.Total.ICMSTot.vNF));
        // The tests that follow are independent, so messages accumulate. A test document with
        // cStat 101 and no protocol receives the no-value, cancelled and unauthorised markers, in
        // that order.
        const int cStat = n.procNFe.cStat;
        if (n.Ide.tpAmb == TfscTipoAmbiente::taHomologacao)
            AdicionaMensagem0(QStringLiteral("SEM VALOR FISCAL"));
        // Three sources lead to the same marker: the status codes in cancelada, code 135, and the
        // component's flag, which lets the caller force it whatever the document says.
        if (cancelada(cStat) || cStat == 135 || o.Cancelada)
            AdicionaMensagem0(QStringLiteral("NFE CANCELADA"));
        if (denegada(cStat))
            AdicionaMensagem0(QStringLiteral("NFe DENEGADA pelo Fisco"));
        // A protocol from either source is enough to leave this marker out: the one set in the
        // component or the one the document carries.
        if (o.Protocolo.isEmpty() && n.procNFe.nProt.isEmpty())
            AdicionaMensagem0(QStringLiteral("Sem Autorização de Uso da SEFAZ"));
        if (n.Ide.tpImp == TfscTipoImpressao::tiSimplificado)
            AdicionaMensagem0(QStringLiteral("EMISSÃO NORMAL"));

        // Protocol number, a space and the receipt date. With no date the text is just the number
        // and the space, so a zero date is never formatted.
        const QString protocoloDoc =
            n.procNFe.nProt + QLatin1Char(' ') +
            (n.procNFe.dhRecbto.isZero() ? QString() : DataHoraDANFE(n.procNFe.dhRecbto));
        // The emission type decides what the Contingencia fields show. Fields that a branch does
        // not mention stay unset, so layouts must accept them empty.
        switch (n.Ide.tpEmis) {
        case TfscTipoEmissao::teContingencia:
        case TfscTipoEmissao::teFSDA: {
            // The additional key is generated from the document and stored twice: bare in
            // Contingencia_ID and formatted for reading in Contingencia_Valor. This branch sets
            // neither nProt nor dhRecbto.
            const QString chave = TFscNFe::GerarChaveContingencia(n);
            p.Set(QStringLiteral("ChaveAcesso_Descricao"), QStringLiteral("CHAVE DE ACESSO"));
            p.Set(QStringLiteral("Contingencia_ID"), chave);
            p.Set(QStringLiteral("Contingencia_Descricao"), QStringLiteral("DADOS DA NF-E"));
            p.Set(QStringLiteral("Contingencia_Valor"), FormataChaveAcesso(chave));
            p.Set(QStringLiteral("ConsultaAutenticidade"), QString());
            break;
        }
        case TfscTipoEmissao::teDPEC:
            // Here the document's own protocol comes first and the component's is the fallback,
            // the reverse of the default branch. With neither, the description is set and
            // Contingencia_Valor stays empty.
            if (!n.procNFe.nProt.isEmpty()) {
                p.Set(QStringLiteral("Contingencia_Descricao"),
                      QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"));
                p.Set(QStringLiteral("Contingencia_Valor"), protocoloDoc);
            } else {
                p.Set(QStringLiteral("Contingencia_Descricao"), QStringLiteral("NÚMERO DE REGISTRO DPEC"));
                if (!o.Protocolo.isEmpty())
                    p.Set(QStringLiteral("Contingencia_Valor"), o.Protocolo);
            }
            break;
        // Uses only the protocol in the document and ignores the component's. No description is
        // set for this type.
        case TfscTipoEmissao::teOffLine:
            p.Set(QStringLiteral("Contingencia_Valor"), protocoloDoc);
            p.Set(QStringLiteral("nProt"), n.procNFe.nProt);
            p.Set(QStringLiteral("dhRecbto"), dataHora(n.procNFe.dhRecbto));
            break;
        default: {
            p.Set(QStringLiteral("ChaveAcesso_Descricao"), QStringLiteral("CHAVE DE ACESSO"));
            p.Set(QStringLiteral("Contingencia_ID"), QString());
            // Cancellation is tested before denial, so the component's flag wins: with Cancelada
            // set and cStat 302, the text is that of the cancellation.
            if (o.Cancelada || cancelada(cStat))
                p.Set(QStringLiteral("Contingencia_Descricao"),
                      QStringLiteral("PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO"));
            else if (denegada(cStat))
                p.Set(QStringLiteral("Contingencia_Descricao"),
                      QStringLiteral("PROTOCOLO DE DENEGAÇÃO DE USO"));
            else
                p.Set(QStringLiteral("Contingencia_Descricao"),
                      QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"));
            // A protocol set in the component overrides the document's. Only when it is empty are
            // the number and date taken from procNFe, and when that is empty too a notice is
            // printed in place of a number.
            if (o.Protocolo.isEmpty()) {
                if (n.procNFe.nProt.isEmpty()) {
                    p.Set(QStringLiteral("Contingencia_Valor"),
                          QStringLiteral("NFe sem Autorização de Uso da SEFAZ"));
                } else {
                    p.Set(QStringLiteral("Contingencia_Valor"), protocoloDoc);
                    p.Set(QStringLiteral("nProt"), n.procNFe.nProt);
                    p.Set(QStringLiteral("dhRecbto"), dataHora(n.procNFe.dhRecbto));
                }
            } else {
                p.Set(QStringLiteral("Contingencia_Valor"), o.Protocolo);
                // The component's protocol is free text expected as number, hyphen, date and time.
                // The first hyphen splits it: "123 - abc" gives nProt "123", and "abc" then goes
                // to the date parser.
                const int traco = o.Protocolo.indexOf(QLatin1Char('-'));
                if (traco >= 0) {
                    p.Set(QStringLiteral("nProt"), o.Protocolo.left(traco).trimmed());
                    platform::TDateTime dh;
                    // The text after the hyphen must match this format exactly, seconds included.
                    // If it doesn't, dh keeps its default value and the filling goes on; the
                    // printed Contingencia_Valor still has the whole text.
                    const QDateTime lido = QDateTime::fromString(o.Protocolo.mid(traco + 1).trimmed(),
                                                                 QStringLiteral("dd/MM/yyyy HH:mm:ss"));
                    if (lido.isValid())
                        dh = platform::TDateTime::fromDateTime(lido);
                    p.Set(QStringLiteral("dhRecbto"), dataHora(dh));
                } else {
                    // Without a hyphen the whole text is taken as the number, and dhRecbto is not
                    // set.
                    p.Set(QStringLiteral("nProt"), o.Protocolo.trimmed());
                }
            }
            break;
        }
        }
        p.Set(QStringLiteral("QtdeItens"), n.Det.Count());
    }

    // The watermark goes after the markers, so this has to follow the document part above. The
    // separator is added only when there is something before it: with "A" in Mensagem0 and "B" as
    // watermark the result is "A\n\rB", and with Mensagem0 empty it is just "B".
    QString m0 = p.Get(QStringLiteral("Mensagem0")).toString();
    if (!m0.isEmpty())
        m0 += QStringLiteral("\n\r");
    p.Set(QStringLiteral("Mensagem0"), m0 + MarcaDaguaMSG);
    p.Set(QStringLiteral("LogoExpandido"), o.ExpandeLogoMarca ? QStringLiteral("1") : QStringLiteral("0"));
    p.Set(QStringLiteral("Sistema"),
          o.Sistema.isEmpty() ? QStringLiteral("Tavil - sistemas de gestão comercial") : o.Sistema);
    // The leading " - " lets the user name follow another text on the same line; with no user the
    // separator goes away too.
    p.Set(QStringLiteral("Usuario"), o.Usuario.isEmpty() ? QString() : QStringLiteral(" - ") + o.Usuario);
    p.Set(QStringLiteral("Site"), o.Site);
    p.Set(QStringLiteral("Email"), o.Email);
    p.Set(QStringLiteral("Desconto"),
          o.ImprimeDescPorPercentual ? QStringLiteral("%") : QStringLiteral("VALOR"));
    p.Set(QStringLiteral("TotalLiquido"),
          o.ImprimeTotalLiquido ? QStringLiteral("LÍQUIDO") : QStringLiteral("TOTAL"));
    p.Set(QStringLiteral("LinhasPorPagina"), 0);
    p.Set(QStringLiteral("ExpandirDadosAdicionaisAuto"),
          o.ExpandirDadosAdicionaisAuto ? QStringLiteral("S") : QStringLiteral("N"));
    p.Set(QStringLiteral("sDisplayFormat"), QStringLiteral(",0.%.*d"));
    p.Set(QStringLiteral("iFormato"), int(o.CasasDecimais.Formato));
    p.Set(QStringLiteral("Mask_qCom"), o.CasasDecimais.MaskqCom);
    p.Set(QStringLiteral("Mask_vUnCom"), o.CasasDecimais.MaskvUnCom);
    p.Set(QStringLiteral("Casas_qCom"), o.CasasDecimais.qCom());
    p.Set(QStringLiteral("Casas_vUnCom"), o.CasasDecimais.vUnCom());
    p.Set(QStringLiteral("ImprimeDescAcrescItem"), int(o.ImprimeDescAcrescItem));
    // Logo may be a file path or some other text. A readable regular file has its bytes loaded
    // into LogoCarregado; anything else, including a path that cannot be opened, is stored there
    // as its own UTF-8 text. With an empty Logo both fields stay unset.
    if (!o.Logo.isEmpty()) {
        p.Set(QStringLiteral("Imagem"), o.Logo);
        QFile arquivo(o.Logo);
        if (QFileInfo(o.Logo).isFile() && arquivo.open(QIODevice::ReadOnly))
            p.Set(QStringLiteral("LogoCarregado"), arquivo.readAll());
        else
            p.Set(QStringLiteral("LogoCarregado"), o.Logo.toUtf8());
    }
}

// Must run before CarregaDadosDestinatario, which reads the model from this dataset. Without a
// document the dataset is left with no rows, so nothing from the previous one remains.
void TFscNFeFRClass::CarregaDadosIdentificacao()
{
    TDanfeDataSet &d = DataSet(QStringLiteral("Identificacao"));
    d.Limpa();
    if (!FNFe)
        return;
    const TNFe &n = *FNFe;
    const TIde &i = n.Ide;
    d.Append();
    // The ID of an NF-e carries the prefix "NFe" before the key. Keeping only the digits makes it
    // fit the 44 characters of Id; with the prefix, the end of the key would be cut off.
    const QString id = SoDigitos(n.infNFe.ID);
    d.Set(QStringLiteral("Id"), id);
    d.Set(QStringLiteral("Versao"), n.infNFe.Versao);
    d.Set(QStringLiteral("Chave"), FormataChaveAcesso(id));
    d.Set(QStringLiteral("cUF"), QString::number(i.cUF));
    d.Set(QStringLiteral("cNF"), QString::number(i.cNF));
    d.Set(QStringLiteral("NatOp"), i.natOp);
    d.Set(QStringLiteral("IndPag"), IndicadorPagamentoToStr(i.indPag));
    d.Set(QStringLiteral("Mod_"), QString::number(i.modelo));
    d.Set(QStringLiteral("Serie"), QString::number(i.serie));
    d.Set(QStringLiteral("NNF"),
          Owner().FormatarNumeroDocumento ? FormataNumeroNF(QString::number(i.nNF)) : QString::number(i.nNF));
    // Model 65 shows the time of issue as well as the date; the other models show only the date.
    d.Set(QStringLiteral("DEmi"), i.modelo == 65 ? DataHoraDANFE(i.dEmi) : DataDANFE(i.dEmi));
    d.Set(QStringLiteral("DSaiEnt"), i.dSaiEnt.isZero() ? QString() : DataDANFE(i.dSaiEnt));
    d.Set(QStringLiteral("TpNF"), TipoNFeToStr(i.tpNF));
    d.Set(QStringLiteral("CMunFG"), QString::number(i.cMunFG));
    d.Set(QStringLiteral("TpImp"), TipoImpressaoToStr(i.tpImp));
    d.Set(QStringLiteral("TpEmis"), TipoEmissaoToStr(i.tpEmis));
    d.Set(QStringLiteral("CDV"), QString::number(i.cDV));
    d.Set(QStringLiteral("TpAmb"), TipoAmbienteToStr(i.tpAmb));
    d.Set(QStringLiteral("FinNFe"), FinalidadeNFeToStr(i.finNFe));
    d.Set(QStringLiteral("ProcEmi"), ProcessoEmissaoToStr(i.procEmi));
    d.Set(QStringLiteral("VerProc"), i.verProc);
    QString hora;
    // Version 2.0 has a separate exit time, while the others carry it inside dSaiEnt. There
    // midnight counts as "no time given": 14:30 prints "14:30:00", but 00:00 leaves the field
    // blank. In this format nn stands for minutes, as mm would be the month. Versao is a
    // floating-point number, hence the tolerant comparison.
    if (qFuzzyCompare(n.infNFe.Versao, 2.0)) {
        if (!i.hSaiEnt.isZero())
            hora = platform::FormatDateTime(QStringLiteral("hh:nn:ss"), i.hSaiEnt);
    } else if (!i.dSaiEnt.isZero() && i.dSaiEnt.time() != QTime(0, 0)) {
        hora = platform::FormatDateTime(QStringLiteral("hh:nn:ss"), i.dSaiEnt);
    }
    d.Set(QStringLiteral("HoraSaida"), hora);
    if (i.modelo == 65) {
        QString msg;
        // The contingency notice lasts only until the document has its protocol; after that it is
        // no longer pending.
        if (i.tpEmis != TfscTipoEmissao::teNormal && n.procNFe.nProt.isEmpty())
            msg = QStringLiteral("EMITIDA EM CONTINGÊNCIA\r\nPendente de autorização");
        // The leading line breaks separate this from the contingency notice. When that one is
        // absent, the trimmed call below removes them.
        if (i.tpAmb == TfscTipoAmbiente::taHomologacao)
            msg += QStringLiteral("\r\n\r\nEMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
        d.Set(QStringLiteral("MensagemFiscal"), msg.trimmed());
        // The address carried by the document comes first. The component is asked only when there
        // is none, and with no component set the field is stored empty.
        QString url = n.infNFeSupl.urlChave;
        if (url.isEmpty() && FscNFe)
            url = FscNFe->GetURLConsultaNFCe(i.cUF, i.tpAmb, n.infNFe.Versao);
        d.Set(QStringLiteral("URL"), url);
    } else {
        d.Set(QStringLiteral("MensagemFiscal"), QString());
        d.Set(QStringLiteral("URL"), QString());
        d.Set(QStringLiteral("xPed"), n.compra.xPed);
    }
}

// Fills the issuer's row in two stages: first the separate fields, then DADOS_ENDERECO, which is
// composed by reading those fields back. A field used in the block must therefore be set before
// the block is built.
void TFscNFeFRClass::CarregaDadosEmitente()
{
    TDanfeDataSet &d = DataSet(QStringLiteral("Emitente"));
    d.Limpa();
    if (!FNFe)
        return;
    const TEmit &e = FNFe->Emit;
    const TEndereco &a = e.EnderEmit;
    d.Append();
    d.Set(QStringLiteral("CNPJ"), FormataDocumentoDANFE(e.CNPJCPF));
    d.Set(QStringLiteral("XNome"), Owner().ManterNomeImpresso(e.xNome, e.xFant));
    d.Set(QStringLiteral("XFant"), e.xFant);
    d.Set(QStringLiteral("XLgr"), a.xLgr);
    d.Set(QStringLiteral("Nro"), a.nro);
    d.Set(QStringLiteral("XCpl"), a.xCpl);
    d.Set(QStringLiteral("XBairro"), a.xBairro);
    d.Set(QStringLiteral("CMun"), QString::number(a.cMun));
    d.Set(QStringLiteral("XMun"), NormalizaNomeMunicipio(a.xMun));
    d.Set(QStringLiteral("UF"), a.UF);
    d.Set(QStringLiteral("CEP"), FormataCEP(a.CEP));
    d.Set(QStringLiteral("CPais"), QString::number(a.cPais));
    d.Set(QStringLiteral("XPais"), a.xPais);
    d.Set(QStringLiteral("Fone"), FormataFone(a.fone));
    d.Set(QStringLiteral("IE"), e.IE);
    d.Set(QStringLiteral("IM"), e.IM);
    d.Set(QStringLiteral("IEST"), e.IEST);
    d.Set(QStringLiteral("CRT"), CRTToStr(e.CRT));
    // Issuers under the Simples Nacional, MEI included, may use CSOSN codes, so the column heading
    // names both code tables. For the rest it is only CST.
    d.Set(QStringLiteral("DESCR_CST"), e.CRT == TfscCRT::crtSimplesNacional || e.CRT == TfscCRT::crtMEI
                                           ? QStringLiteral("CSOSN / CST")
                                           : QStringLiteral("CST"));
    // Reads the value back from the row instead of the document, so the block gets the text
    // already formatted, with the town name normalised and long values cut.
    auto v = [&](const char *campo) { return d.Get(QString::fromLatin1(campo)).toString().trimmed(); };
    // Gives, for example, "Rua A, 10, Sala 2 - Centro - ..." and, without a complement, "Rua A, 10
    // - Centro - ...". Only the complement takes its separator with it; the other separators are
    // written even if their value is empty.
    QString ender = v("XLgr") + QStringLiteral(", ") + v("Nro");
    if (!v("XCpl").isEmpty())
        ender += QStringLiteral(", ") + v("XCpl");
    ender += QStringLiteral(" - ") + v("XBairro") + QStringLiteral(" - ") + v("XMun") +
             QStringLiteral(" - ") + v("UF") + QStringLiteral(" - CEP: ") + v("CEP") +
             QStringLiteral("\r Fone: ") + v("Fone");
    // Site and e-mail come from the component, not from the document. Each gets a line of its own,
    // and only when configured.
    if (!Owner().Site.isEmpty())
        ender += QLatin1Char('\r') + Owner().Site;
    if (!Owner().Email.isEmpty())
        ender += QLatin1Char('\r') + Owner().Email;
    d.Set(QStringLiteral("DADOS_ENDERECO"), ender);
}

// Depends on CarregaDadosIdentificacao having run for the same document: the model is taken from
// the row it stored, not from FNFe. With a stale row, Consumidor would be filled or left blank
// according to the previous document.
void TFscNFeFRClass::CarregaDadosDestinatario()
{
    TDanfeDataSet &d = DataSet(QStringLiteral("Destinatario"));
    d.Limpa();
    if (!FNFe)
        return;
    const TDest &e = FNFe->Dest;
    const TEndereco &a = e.EnderDest;
    d.Append();
    // A foreign identification takes precedence over CNPJCPF and is printed as it is, since the
    // CNPJ and CPF formats don't apply to it.
    const bool estrangeiro = !e.idEstrangeiro.isEmpty();
    d.Set(QStringLiteral("CNPJCPF"), estrangeiro ? e.idEstrangeiro : FormataDocumentoDANFE(e.CNPJCPF));
    d.Set(QStringLiteral("IE"), e.IE);
    d.Set(QStringLiteral("XNome"), e.xNome);
    d.Set(QStringLiteral("XLgr"), a.xLgr);
    d.Set(QStringLiteral("Nro"), a.nro);
    d.Set(QStringLiteral("XCpl"), a.xCpl);
    d.Set(QStringLiteral("XBairro"), a.xBairro);
    d.Set(QStringLiteral("CMun"), QString::number(a.cMun));
    d.Set(QStringLiteral("XMun"), NormalizaNomeMunicipio(a.xMun));
    d.Set(QStringLiteral("UF"), a.UF);
    d.Set(QStringLiteral("CEP"), FormataCEP(a.CEP));
    d.Set(QStringLiteral("CPais"), QString::number(a.cPais));
    d.Set(QStringLiteral("XPais"), a.xPais);
    d.Set(QStringLiteral("Fone"), FormataFone(a.fone));
    d.Set(QStringLiteral("Consumidor"), QString());
    // Only model 65 prints the Consumidor text. For other models the method ends here with the
    // field blank.
    if (DataSet(QStringLiteral("Identificacao")).Get(QStringLiteral("Mod_")).toString() !=
        QLatin1String("65"))
        return;
    const QString doc = d.Get(QStringLiteral("CNPJCPF")).toString().trimmed();
    const QString nome = e.xNome.trimmed();
    QString c;
    // The order of the tests matters: a foreign recipient also has a non-empty doc and would
    // otherwise be labelled as CNPJ. CPF is recognised by the 11 digits of the raw number, because
    // the formatted doc also counts its punctuation.
    if (estrangeiro)
        c = QStringLiteral("ESTRANGEIRO: ") + doc + QLatin1Char(' ') + nome;
    else if (doc.isEmpty())
        c = QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO");
    else
        c = (e.CNPJCPF.size() == 11 ? QStringLiteral("CONSUMIDOR CPF: ")
                                    : QStringLiteral("CONSUMIDOR CNPJ: ")) +
            doc + QLatin1Char(' ') + nome;
    // Each address line depends on one field: the street, the complement and the town. Without a
    // town the whole last line is left out, district and state included.
    if (!a.xLgr.trimmed().isEmpty())
        c += QLatin1Char('\r') + a.xLgr.trimmed() + QStringLiteral(", ") + a.nro.trimmed();
    if (!a.xCpl.trimmed().isEmpty())
        c += QLatin1Char('\r') + a.xCpl.trimmed();
    if (!a.xMun.trimmed().isEmpty())
        c += QLatin1Char('\r') + a.xBairro.trimmed() + QStringLiteral(" - ") +
             d.Get(QStringLiteral("XMun")).toString().trimmed() + QLatin1Char('/') + a.UF.trimmed();
    d.Set(QStringLiteral("Consumidor"), c);
}

// Adds one row per item, in document order, so row i matches Det.Items(i). The same index goes to
// the component's methods that need the whole document to work out an item.
void TFscNFeFRClass::CarregaDadosProdutos()
{
    // Fills the parameters on demand, even when there is no document. An existing row is kept as
    // it is, so after a change of document CarregaDadosParametros has to be called explicitly.
    if (DataSet(QStringLiteral("Parametros")).Vazio())
        CarregaDadosParametros();
    TDanfeDataSet &d = DataSet(QStringLiteral("DadosProdutos"));
    d.Limpa();
    if (!FNFe)
        return;
    const TNFe &n = *FNFe;
    const TFscNFeDANFEClass &o = Owner();
    const QString id = SoDigitos(n.infNFe.ID);
    for (int i = 0; i < n.Det.Count(); ++i) {
        const auto &det = n.Det.Items(i);
        const TProd &p = det.Prod;
        const TICMS &icms = det.Imposto.ICMS;
        d.Append();
        d.Set(QStringLiteral("ChaveNFe"), id);
        d.Set(QStringLiteral("CProd"), o.ManterCodigo(p.cEAN, p.cProd));
        d.Set(QStringLiteral("cEAN"), p.cEAN);
        // A semicolon in the description marks a line break: "A;B" prints on two lines. The
        // replacement is done on a copy because the document is read-only here.
        d.Set(QStringLiteral("XProd"), QString(p.xProd).replace(QLatin1Char(';'), QLatin1Char('\r')));
        d.Set(QStringLiteral("VProd"), o.ManterVprod(p.vProd, p.vDesc));
        d.Set(QStringLiteral("VTotTrib"), o.ManterdvTotTrib(det.Imposto.vTotTrib));
        d.Set(QStringLiteral("infAdProd"), o.ManterinfAdProd(n, i));
        d.Set(QStringLiteral("DescricaoProduto"), o.ManterXProd(n, i));
        d.Set(QStringLiteral("NCM"), p.NCM);
        d.Set(QStringLiteral("EXTIPI"), p.EXTIPI);
        d.Set(QStringLiteral("genero"), QString());
        d.Set(QStringLiteral("CFOP"), p.CFOP);
        d.Set(QStringLiteral("UCom"), p.uCom);
        d.Set(QStringLiteral("cEANTrib"), p.cEANTrib);
        d.Set(QStringLiteral("UTrib"), p.uTrib);
        d.Set(QStringLiteral("QCom"), p.qCom.toDouble());
        d.Set(QStringLiteral("VUnCom"), p.vUnCom);
        d.Set(QStringLiteral("QTrib"), p.qTrib.toDouble());
        d.Set(QStringLiteral("vUnTrib"), p.vUnTrib);
        d.Set(QStringLiteral("vFrete"), dinheiro(p.vFrete));
        d.Set(QStringLiteral("vSeg"), dinheiro(p.vSeg));
        d.Set(QStringLiteral("vOutro"), dinheiro(p.vOutro));
        // The commercial unit is the starting point. iuTributavel replaces all three values, and
        // iuComercialETributavel joins both sets only when the units differ: "CX" and "UN" print
        // together, while "UN" and "UN" print the commercial figures once. The three must change
        // together, or a price would stand beside the wrong unit.
        QString unidade = p.uCom, quantidade = o.FormatarQuantidade(p.qCom.toDouble(), true),
                valorUnitario = o.FormatarValorUnitario(p.vUnCom);
        if (o.ImprimeValor == TImprimirUnidQtdeValor::iuTributavel) {
            unidade = p.uTrib;
            quantidade = o.FormatarQuantidade(p.qTrib.toDouble(), true);
            valorUnitario = o.FormatarValorUnitario(p.vUnTrib);
        } else if (o.ImprimeValor == TImprimirUnidQtdeValor::iuComercialETributavel && p.uCom != p.uTrib) {
            unidade = o.ManterUnidades(p.uCom, p.uTrib);
            quantidade = o.ManterQuantidades(p.qCom.toDouble(), p.qTrib.toDouble());
            valorUnitario = o.ManterValoresUnitarios(p.vUnCom, p.vUnTrib);
        }
        d.Set(QStringLiteral("Unidade"), unidade);
        d.Set(QStringLiteral("Quantidade"), quantidade);
        d.Set(QStringLiteral("ValorUnitario"), valorUnitario);
        d.Set(QStringLiteral("vDesc"), DinheiroDANFE(o.ManterVDesc(p.vDesc, p.vUnCom, p.qCom.toDouble())));
        d.Set(QStringLiteral("ORIGEM"), OrigemMercadoriaToStr(icms.orig));
        // The component receives both codes and the issuer's tax regime, and returns the one text
        // to print in the CST column.
        d.Set(QStringLiteral("CST"), o.ManterCst(n.Emit.CRT, icms.CSOSN, icms.CST));
        d.Set(QStringLiteral("vBC"), dinheiro(icms.vBC));
        d.Set(QStringLiteral("pICMS"), dinheiro(icms.pICMS));
        d.Set(QStringLiteral("vICMS"), dinheiro(icms.vICMS));
        d.Set(QStringLiteral("vBcST"), dinheiro(icms.vBCST));
        d.Set(QStringLiteral("pMVAST"), dinheiro(icms.pMVAST));
        d.Set(QStringLiteral("pICMSST"), dinheiro(icms.pICMSST));
        d.Set(QStringLiteral("vICMSST"), dinheiro(icms.vICMSST));
        d.Set(QStringLiteral("vIPI"), dinheiro(det.Imposto.IPI.vIPI));
        d.Set(QStringLiteral("pIPI"), dinheiro(det.Imposto.IPI.pIPI));
        d.Set(QStringLiteral("vIPIDevol"), dinheiro(det.vIPIDevol));
        d.Set(QStringLiteral("vISSQN"), dinheiro(det.Imposto.ISSQN.vISSQN));
        d.Set(QStringLiteral("vBcISSQN"), dinheiro(det.Imposto.ISSQN.vBC));
        d.Set(QStringLiteral("ValorDescontos"), DinheiroDANFE(o.CalcularValorDescontoItem(n, i)));
        d.Set(QStringLiteral("ValorLiquido"), DinheiroDANFE(o.CalcularValorLiquidoItem(n, i)));
        // The surcharges are added as Currency and formatted once: 10.00 + 5.50 + 1.25 gives
        // 16.75. The three parts are also stored separately above.
        d.Set(QStringLiteral("ValorAcrescimos"), dinheiro(p.vOutro + p.vFrete + p.vSeg));
        d.Set(QStringLiteral("xPed"), p.xPed);
        d.Set(QStringLiteral("nItemPed"), p.nItem);
    }
}

} // namespace tavil::fiscal
