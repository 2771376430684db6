// The DANFE's datasets of the totals and the rest: taxes, carrier, vehicles, volumes, instalments, ISSQN,
// pickup and delivery places, invoice, payments, additional data, events, number voiding and the QR code.
#include "fiscal/danfe/danfe_dados_apoio.h"

namespace tavil::fiscal {

// The dataset is emptied before FNFe is checked, so the totals of an earlier note do not stay
// behind when none is set; the other loaders that read the note keep the same order. With a note
// there is exactly one row, whatever its amounts, and the layouts pick the values out of it by
// field name.
void TFscNFeFRClass::CarregaDadosCalculoImposto()
{
    TDanfeDataSet &d = DataSet(QStringLiteral("CalculoImposto"));
    d.Limpa();
    if (!FNFe)
        return;
    const TNFe &n = *FNFe;
    const TICMSTot &t = n.Total.ICMSTot;
    d.Append();
    // The first item of each pair is the field name that the layouts write in their expressions,
    // for example [CalculoImposto.VBC #,##0.00]. A name changed here must be changed in corpoDanfe
    // and the other layouts as well. The amounts stay Currency in the table and become double only
    // when they are stored.
    const std::pair<const char *, Currency> valores[] = {{"VBC", t.vBC},
                                                         {"VICMS", t.vICMS},
                                                         {"VBCST", t.vBCST},
                                                         {"VST", t.vST},
                                                         {"VProd", t.vProd},
                                                         {"VFrete", t.vFrete},
                                                         {"VSeg", t.vSeg},
                                                         {"VDesc", t.vDesc},
                                                         {"vICMSDeson", t.vICMSDeson},
                                                         {"VII", t.vII},
                                                         {"VIPI", t.vIPI},
                                                         {"VPIS", t.vPIS},
                                                         {"VCOFINS", t.vCOFINS},
                                                         {"VOutro", t.vOutro},
                                                         {"VNF", t.vNF},
                                                         {"VFCP", t.vFCP},
                                                         {"VFCPST", t.vFCPST},
                                                         {"VFCPSTRet", t.vFCPSTRet},
                                                         {"VIPIDevol", t.vIPIDevol}};
    for (const auto &[campo, v] : valores)
        d.Set(QString::fromLatin1(campo), v.toDouble());
    // The approximate taxes are stored when the owner is set to trbNormal, and for model 65 (the
    // NFC-e) whatever that setting is, since layoutNFCe has a line for them. In the other cases
    // the field is left unset in the new row.
    if (Owner().ImprimeTributos == TfscTributos::trbNormal || n.Ide.modelo == 65)
        d.Set(QStringLiteral("VTotTrib"), t.vTotTrib.toDouble());
    d.Set(QStringLiteral("ValorApagar"), t.vNF.toDouble());
    d.Set(QStringLiteral("VTribPerc"),
          Owner().ManterVTribPerc(t.vTotTrib.toDouble(), t.vProd.toDouble(), t.vNF.toDouble()));
    if (!Owner().FonteTributos.isEmpty())
        d.Set(QStringLiteral("VTribFonte"),
              QStringLiteral("(Fonte: ") + Owner().FonteTributos + QLatin1Char(')'));
    d.Set(QStringLiteral("vTroco"), n.pag.vTroco.toDouble());
    // The amount handed over is worked back from the total and the change: a note of 95.00 with
    // 5.00 of change gives 100.00. It is not the sum of the payments in n.pag. layoutNFCe prints
    // it as VALOR PAGO, above the line with vTroco.
    d.Set(QStringLiteral("vTotPago"), (t.vNF + n.pag.vTroco).toDouble());
}

// One row is added for each note, even when the carrier's own fields are empty. The band
// MDTransportador is driven by this dataset and also shows the vehicle and the volumes, so without
// the row those would not be printed either.
void TFscNFeFRClass::CarregaDadosTransportador()
{
    TDanfeDataSet &d = DataSet(QStringLiteral("Transportador"));
    d.Limpa();
    if (!FNFe)
        return;
    const TTransp &t = FNFe->Transp;
    d.Append();
    // The description of the freight mode depends on the version of the document: 3.10 selects
    // ve310, and 4.00 or later selects ve400.
    const TfscVersaoDF versao = FNFe->infNFe.Versao < 4.0 ? TfscVersaoDF::ve310 : TfscVersaoDF::ve400;
    d.Set(QStringLiteral("ModFrete"), ModalidadeFreteToDescricao(t.modFrete, versao));
    d.Set(QStringLiteral("CNPJCPF"), FormataDocumentoDANFE(t.Transporta.CNPJCPF));
    d.Set(QStringLiteral("XNome"), t.Transporta.xNome);
    d.Set(QStringLiteral("IE"), t.Transporta.IE);
    d.Set(QStringLiteral("XEnder"), t.Transporta.xEnder);
    d.Set(QStringLiteral("XMun"), NormalizaNomeMunicipio(t.Transporta.xMun));
    d.Set(QStringLiteral("UF"), t.Transporta.UF);
}

// The vehicle has a dataset of its own, with one row per note, but no band of its own: the A4
// layout reads PLACA, UF and RNTC from inside the carrier's band. With no vehicle in the note the
// row holds whatever blanks veicTransp has.
void TFscNFeFRClass::CarregaDadosVeiculo()
{
    TDanfeDataSet &d = DataSet(QStringLiteral("Veiculo"));
    d.Limpa();
    if (!FNFe)
        return;
    d.Append();
    d.Set(QStringLiteral("PLACA"), FNFe->Transp.veicTransp.placa);
    d.Set(QStringLiteral("UF"), FNFe->Transp.veicTransp.UF);
    d.Set(QStringLiteral("RNTC"), FNFe->Transp.veicTransp.RNTC);
}

// One row per entry of Transp.Vol, so a note without volumes leaves the dataset empty. The field
// names are the ones the bottom line of the carrier's band refers to, where the weights get three
// decimals from the layout's format and not from here.
void TFscNFeFRClass::CarregaDadosVolumes()
{
    TDanfeDataSet &d = DataSet(QStringLiteral("Volumes"));
    d.Limpa();
    if (!FNFe)
        return;
    for (const auto &v : FNFe->Transp.Vol) {
        d.Append();
        d.Set(QStringLiteral("QVol"), double(v.qVol));
        d.Set(QStringLiteral("Esp"), v.esp);
        d.Set(QStringLiteral("Marca"), v.marca);
        d.Set(QStringLiteral("NVol"), v.nVol);
        d.Set(QStringLiteral("PesoL"), v.pesoL.toDouble());
        d.Set(QStringLiteral("PesoB"), v.pesoB.toDouble());
    }
}

void TFscNFeFRClass::CarregaDadosDuplicatas()
{
    TDanfeDataSet &d = DataSet(QStringLiteral("Duplicatas"));
    d.Limpa();
    if (!FNFe)
        return;
    const TNFe &n = *FNFe;
    // For documents up to 3.10 paid at sight, the instalments are left out while the invoice field
    // is shown, because CarregaDadosFatura then gives a row that reads PAGAMENTO À VISTA. With
    // ExibeCampoFatura off there is no such row and the instalments are loaded. From 4.00 on
    // indPag plays no part here.
    if (Owner().ExibeCampoFatura && n.Ide.indPag == TfscIndicadorPagamento::ipVista &&
        n.infNFe.Versao <= 3.10)
        return;
    for (const auto &dup : n.Cobr.Dup) {
        d.Append();
        // The digits of the ID alone: the "NFe" in front of the key in the XML attribute is
        // dropped. The value is the same on each row of one note.
        d.Set(QStringLiteral("ChaveNFe"), SoDigitos(n.infNFe.ID));
        d.Set(QStringLiteral("NDup"), dup.nDup);
        d.Set(QStringLiteral("DVenc"), DataDANFE(dup.dVenc));
        d.Set(QStringLiteral("VDup"), dup.vDup.toDouble());
    }
}

// The row is added even when the note has no services, with the amounts as they stand in the
// totals. Hiding the block is left to the band MDISSQN, which prints only when vSERV is above
// zero.
void TFscNFeFRClass::CarregaDadosISSQN()
{
    TDanfeDataSet &d = DataSet(QStringLiteral("ISSQN"));
    d.Limpa();
    if (!FNFe)
        return;
    const TISSQNtot &t = FNFe->Total.ISSQNtot;
    d.Append();
    d.Set(QStringLiteral("vSERV"), t.vServ.toDouble());
    d.Set(QStringLiteral("vBC"), t.vBC.toDouble());
    d.Set(QStringLiteral("vISS"), t.vISS.toDouble());
    d.Set(QStringLiteral("vDescIncond"), t.vDescIncond.toDouble());
    d.Set(QStringLiteral("vISSRet"), t.vISSRet.toDouble());
}

namespace {
// Shared by the pick-up and delivery places. The street decides whether there is a place at all:
// with xLgr empty no row is added, even if other fields are filled, and the band tied to the
// dataset has nothing to print.
void carregaLocal(TDanfeDataSet &d, const TLocal &l)
{
    d.Limpa();
    if (l.xLgr.isEmpty())
        return;
    d.Append();
    d.Set(QStringLiteral("CNPJ"), FormataDocumentoDANFE(l.CNPJCPF));
    d.Set(QStringLiteral("XLgr"), l.xLgr);
    d.Set(QStringLiteral("Nro"), l.nro);
    d.Set(QStringLiteral("XCpl"), l.xCpl);
    d.Set(QStringLiteral("XBairro"), l.xBairro);
    d.Set(QStringLiteral("CMun"), QString::number(l.cMun));
    d.Set(QStringLiteral("XMun"), TFscNFeFRClass::NormalizaNomeMunicipio(l.xMun));
    d.Set(QStringLiteral("UF"), l.UF);
    d.Set(QStringLiteral("XNome"), l.xNome);
    d.Set(QStringLiteral("CEP"), TFscNFeFRClass::FormataCEP(l.CEP));
    d.Set(QStringLiteral("XPais"), l.xPais);
    d.Set(QStringLiteral("Fone"), TFscNFeFRClass::FormataFone(l.fone));
    d.Set(QStringLiteral("IE"), l.IE);
}
} // namespace

void TFscNFeFRClass::CarregaDadosLocalRetirada()
{
    TDanfeDataSet &d = DataSet(QStringLiteral("LocalRetirada"));
    // Emptied here as well as in carregaLocal, because without a note carregaLocal is not called
    // and the last place would remain. CarregaDadosLocalEntrega does the same.
    d.Limpa();
    if (FNFe)
        carregaLocal(d, FNFe->Retirada);
}

void TFscNFeFRClass::CarregaDadosLocalEntrega()
{
    TDanfeDataSet &d = DataSet(QStringLiteral("LocalEntrega"));
    d.Limpa();
    if (FNFe)
        carregaLocal(d, FNFe->Entrega);
}

// Gives at most one row, which preencheFatura turns into the line above the instalment boxes. The
// row can carry just the payment heading, or the heading together with the invoice number and its
// amounts.
void TFscNFeFRClass::CarregaDadosFatura()
{
    TDanfeDataSet &d = DataSet(QStringLiteral("Fatura"));
    d.Limpa();
    if (!FNFe || !Owner().ExibeCampoFatura)
        return;
    const TNFe &n = *FNFe;
    const bool v4 = n.infNFe.Versao >= 4.0;
    const QString &nFat = n.Cobr.Fat.nFat;
    // Without an invoice number the outcome depends on the version. A 4.00 note gets no row; a
    // 3.10 note with ipOutras gets none either; a 3.10 note with ipPrazo gets a row holding only
    // PAGAMENTO A PRAZO. With a number there is always a row.
    if (nFat.isEmpty() && (v4 || n.Ide.indPag == TfscIndicadorPagamento::ipOutras))
        return;
    d.Append();
    d.Set(QStringLiteral("iForma"), int(n.Ide.indPag));
    QString pagamento;
    if (v4)
        pagamento = QStringLiteral("DADOS DA FATURA");
    else if (n.Ide.indPag == TfscIndicadorPagamento::ipVista)
        pagamento = QStringLiteral("PAGAMENTO À VISTA");
    else if (n.Ide.indPag == TfscIndicadorPagamento::ipPrazo)
        pagamento = QStringLiteral("PAGAMENTO A PRAZO");
    else if (n.Ide.indPag == TfscIndicadorPagamento::ipOutras)
        pagamento = QStringLiteral("OUTROS");
    d.Set(QStringLiteral("Pagamento"), pagamento);
    // preencheFatura tests nFat before it adds the amounts, so the number and the three values
    // have to be set together.
    if (!nFat.isEmpty()) {
        d.Set(QStringLiteral("nFat"), nFat);
        d.Set(QStringLiteral("vOrig"), n.Cobr.Fat.vOrig.toDouble());
        d.Set(QStringLiteral("vDesc"), n.Cobr.Fat.vDesc.toDouble());
        d.Set(QStringLiteral("vLiq"), n.Cobr.Fat.vLiq.toDouble());
    }
}

// Filled only when the owner asks for the payments as a table (eipQuadro); for other settings the
// dataset stays empty. Each payment is a row, and the change, if any, follows as one more row at
// the end.
void TFscNFeFRClass::CarregaDadosPagamento()
{
    TDanfeDataSet &d = DataSet(QStringLiteral("Pagamento"));
    d.Limpa();
    if (!FNFe || Owner().ExibeCampoDePagamento != TfscInformacoesDePagamento::eipQuadro)
        return;
    for (const auto &p : FNFe->pag) {
        d.Append();
        d.Set(QStringLiteral("tPag"), FormaPagamentoToDescricao(p.tPag, p.xPag));
        d.Set(QStringLiteral("vPag"), p.vPag.toDouble());
        // Leading zeros lost on the way are put back before formatting: 1234567000195 has 13
        // digits and becomes 01234567000195. rightJustified leaves a longer text as it is.
        d.Set(QStringLiteral("CNPJ"),
              FormataDocumentoDANFE(SoDigitos(p.CNPJ).rightJustified(14, QLatin1Char('0'))));
        d.Set(QStringLiteral("tBand"), BandeiraCartaoToDescricao(p.tBand));
        d.Set(QStringLiteral("cAut"), p.cAut);
    }
    // Change is written as if it were a payment, with its label in tPag and the amount in vPag.
    // Zero change adds no row.
    if (FNFe->pag.vTroco > Currency()) {
        d.Append();
        d.Set(QStringLiteral("tPag"), QStringLiteral("Troco R$"));
        d.Set(QStringLiteral("vPag"), FNFe->pag.vTroco.toDouble());
    }
}

void TFscNFeFRClass::CarregaDadosInformacoesAdicionais()
{
    TDanfeDataSet &d = DataSet(QStringLiteral("InformacoesAdicionais"));
    d.Limpa();
    if (!FNFe)
        return;
    const TNFe &n = *FNFe;
    const TFscNFeDANFEClass &o = Owner();
    QString contingencia;
    if (n.Ide.tpEmis == TfscTipoEmissao::teSVCAN || n.Ide.tpEmis == TfscTipoEmissao::teSVCRS)
        contingencia =
            QStringLiteral("<b>CONTINGÊNCIA %1 Entrada em contingência em: %2 com justificativa: %3.</b>\r\n")
                .arg(n.Ide.tpEmis == TfscTipoEmissao::teSVCAN ? QStringLiteral("SVC-AN")
                                                              : QStringLiteral("SVC-RS"),
                     DataHoraDANFE(n.Ide.dhCont), n.Ide.xJust);
    // The order of this sum is the order of the printed text, with the contingency notice first.
    // The pieces are joined with nothing between them, so a piece has to bring its own ";" or line
    // break if the next one is to start on a new line.
    const QString texto = contingencia + o.ManterDocreferenciados(n) + o.ManterPagamentos(n) +
                          o.ManterSuframa(n) + o.ManterInfAdFisco(n) + o.ManterObsFisco(n) +
                          o.ManterProcreferenciado(n) + o.ManterInfContr(n) + o.ManterInfCompl(n) +
                          o.ManterContingencia(n);
    // The row is added even when there is no text, because MensagemSEFAZ is stored below in either
    // case and the A4 layout prints it right after OBS.
    d.Append();
    if (!texto.trimmed().isEmpty()) {
        // Split at ";", a part in double quotes is taken whole.
        QStringList partes;
        QString atual;
        bool aspas = false;
        for (const QChar c : texto) {
            // Quotes only switch the splitting off and on and are not copied to the result. The
            // text a;"b;c";d gives the three parts a, b;c and d. After a quote that is never
            // closed, the rest of the text stays in one part.
            if (c == QLatin1Char('"')) {
                aspas = !aspas;
                continue;
            }
            if (c == QLatin1Char(';') && !aspas) {
                partes << atual;
                atual.clear();
                continue;
            }
            atual += c;
        }
        // The last part has no ";" after it to push it into the list, so it is added here.
        partes << atual;
        QString obs;
        for (const QString &parte : partes) {
            // Only an empty part at the very end is dropped, so a closing ";" makes no blank line.
            // Empty parts elsewhere are kept on purpose of spacing: a;;b; becomes a, a blank line
            // and b. The addresses are compared because an equal empty text can also occur earlier
            // in the list.
            if (parte.isEmpty() && &parte == &partes.last())
                continue;
            obs += parte + QStringLiteral("\r\n");
        }
        d.Set(QStringLiteral("OBS"), obs);
        // A flag, not a count: 1 whenever there is text, however many lines OBS has, and 0 when
        // there is none.
        d.Set(QStringLiteral("LinhasOBS"), 1);
    } else {
        d.Set(QStringLiteral("OBS"), QString());
        d.Set(QStringLiteral("LinhasOBS"), 0);
    }
    d.Set(QStringLiteral("MensagemSEFAZ"), n.procNFe.xMsg);
}

void TFscNFeFRClass::CarregaDadosEventos()
{
    TDanfeDataSet &d = DataSet(QStringLiteral("Eventos"));
    // The fields are defined before FEvento is checked, so this step is done with or without
    // events to show.
    d.DefineCampos(camposEventos());
    if (!FEvento)
        return;
    for (const auto &ev : FEvento->Evento) {
        const TInfEvento &i = ev.InfEvento;
        const QString chave = i.chNFe;
        d.Append();
        d.Set(QStringLiteral("DescricaoTipoEvento"), TInfEvento::DescricaoTipoEvento(i.tpEvento));
        // These fields are cut out of the 44-digit access key by position, counted from 0: year at
        // 2, month at 4, model at 20, series at 22 and number at 25. Leading zeros stay, as in
        // series 001. A key with 2405 at position 2 gives 05/24 in MesAno. A key that is too short
        // gives empty pieces, since mid does not fail.
        d.Set(QStringLiteral("Modelo"), chave.mid(20, 2));
        d.Set(QStringLiteral("Serie"), chave.mid(22, 3));
        d.Set(QStringLiteral("Numero"), chave.mid(25, 9));
        d.Set(QStringLiteral("MesAno"), chave.mid(4, 2) + QLatin1Char('/') + chave.mid(2, 2));
        d.Set(QStringLiteral("Barras"), chave);
        d.Set(QStringLiteral("ChaveAcesso"), FormataChaveAcesso(chave));
        d.Set(QStringLiteral("cOrgao"), i.cOrgao());
        d.Set(QStringLiteral("tpAmb"), textoAmbiente(i.tpAmb));
        d.Set(QStringLiteral("dhEvento"), dataHora(i.dhEvento));
        d.Set(QStringLiteral("TipoEvento"), i.TipoEvento());
        d.Set(QStringLiteral("DescEvento"), i.DescEvento());
        d.Set(QStringLiteral("nSeqEvento"), i.nSeqEvento);
        d.Set(QStringLiteral("versaoEvento"), i.versaoEvento);
        d.Set(QStringLiteral("cStat"), ev.RetInfEvento.cStat);
        d.Set(QStringLiteral("xMotivo"), ev.RetInfEvento.xMotivo);
        d.Set(QStringLiteral("nProt"), ev.RetInfEvento.nProt);
        d.Set(QStringLiteral("dhRegEvento"), dataHora(ev.RetInfEvento.dhRegEvento));
        // The type decides which text the row carries. A correction letter fills xCorrecao and
        // leaves xJust unset; the others fill xJust. layoutEvento prints the two fields one after
        // the other in a single box and relies on only one of them having text.
        if (i.tpEvento == TfscTpEvento::teCCe) {
            QString cond = i.detEvento.xCondUso();
            cond.replace(QStringLiteral("com: I"), QStringLiteral("com:\r I"))
                .replace(QLatin1Char(';'), QStringLiteral(";\r"));
            QString correcao = i.detEvento.xCorrecao;
            // QString::replace with an empty search text matches at every position and would put a
            // line break between all the characters, so the replacement is skipped when no mark is
            // configured.
            if (!QuebraDeLinha.isEmpty())
                correcao.replace(QuebraDeLinha, QStringLiteral("\r"));
            d.Set(QStringLiteral("xCondUso"), cond);
            d.Set(QStringLiteral("xCorrecao"), correcao);
        } else if (i.tpEvento == TfscTpEvento::teInsucessoEntregaNFe) {
            d.Set(QStringLiteral("xJust"), i.detEvento.xJustMotivo);
        } else {
            d.Set(QStringLiteral("xJust"), i.detEvento.xJust);
        }
    }
}

void TFscNFeFRClass::CarregaDadosInutilizacao()
{
    // The note is dropped first, so that CarregaDadosParametros runs without one: a number voiding
    // has no note behind it. FNFe stays null afterwards, and the loaders above then give empty
    // datasets until a note is set again.
    FNFe = nullptr;
    CarregaDadosParametros();
    TDanfeDataSet &d = DataSet(QStringLiteral("Inutilizacao"));
    d.DefineCampos(camposInutilizacao());
    if (!FInutilizacao)
        return;
    const TRetInutNFe &r = *FInutilizacao;
    d.Append();
    d.Set(QStringLiteral("ID"), SoDigitos(r.Id));
    d.Set(QStringLiteral("CNPJ"),
          FormataDocumentoDANFE(SoDigitos(r.CNPJ).rightJustified(14, QLatin1Char('0'))));
    d.Set(QStringLiteral("nProt"), r.nProt);
    d.Set(QStringLiteral("xJust"), r.xJust);
    d.Set(QStringLiteral("versao"), r.versao);
    d.Set(QStringLiteral("verAplic"), r.verAplic);
    d.Set(QStringLiteral("xMotivo"), r.xMotivo);
    d.Set(QStringLiteral("Modelo"), r.Modelo);
    d.Set(QStringLiteral("Serie"), r.Serie);
    d.Set(QStringLiteral("Ano"), r.ano);
    d.Set(QStringLiteral("nNFIni"), r.nNFIni);
    d.Set(QStringLiteral("nNFFin"), r.nNFFin);
    d.Set(QStringLiteral("cStat"), r.cStat);
    d.Set(QStringLiteral("dhRecbto"), dataHora(r.dhRecbto));
    d.Set(QStringLiteral("cUF"), CodigoUFToUF(r.cUF));
    d.Set(QStringLiteral("TpAmb"), textoAmbiente(r.tpAmb));
}

QString TFscNFeFRClass::TextoQrCode() const
{
    if (!FNFe)
        return {};
    const TNFe &n = *FNFe;
    const QString qr = n.infNFeSupl.qrCode.trimmed();
    // The QR code stored in the note wins. An address is computed only if there is none, FscNFe is
    // available and the note has no protocol yet. For a note that already has a protocol but no
    // stored code, the result is the empty text.
    if (!qr.isEmpty() || !FscNFe || !n.procNFe.nProt.trimmed().isEmpty())
        return qr;
    // A foreign recipient's identification goes before the CNPJ or CPF. Both may be empty when the
    // consumer is not identified, and the empty text is then passed on.
    const QString dest = !n.Dest.idEstrangeiro.isEmpty() ? n.Dest.idEstrangeiro : n.Dest.CNPJCPF;
    return FscNFe->GetURLQRCode(n.Ide.cUF, n.Ide.tpAmb, SoDigitos(n.infNFe.ID), dest, n.Ide.dEmi,
                                n.Total.ICMSTot.vNF, n.Total.ICMSTot.vICMS, n.Signature.DigestValue,
                                n.infNFe.Versao);
}

} // namespace tavil::fiscal
