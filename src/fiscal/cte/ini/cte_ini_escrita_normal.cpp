// Writing the normal CT-e's content, the modals, the GTV-e detail and the closing groups of a CT-e as
// INI text. Besides the keys of the exchanged form, every group the reader takes is written (the
// modals, hazardous goods, cancelled reference), each run once and each item in one section.
#include "fiscal/cte/ini/cte_ini_internal.h"

namespace tavil::fiscal::cte::ini {

namespace {

// Calls f(section, item) for each item of the run, after checking that the width can number them.
template <typename C, typename F>
void escreverSerie(const C &colecao, const char *grupo, const QString &prefixo, F f, int largura = 3)
{
    verificaTamanho(colecao.Count(), grupo, largura);
    int i = 0;
    for (const auto &item : colecao) {
        ++i;
        f(prefixo + IniContador(i, largura), item, i);
    }
}

void escreverLacres(Escritor &e, const QString &prefixo, const TLacreCollection &lacres)
{
    escreverSerie(lacres, "lacre", prefixo,
                  [&](const QString &s, const auto &l, int) { e.str(s, "nLacre", l.nLacre); });
}

void escreverUnidadesCarga(Escritor &e, const QString &prefixo, const QString &lacres,
                           const TinfUnidCargaCollection &unidades)
{
    escreverSerie(unidades, "infUnidCarga", prefixo, [&](const QString &s, const auto &u, int c) {
        // Documents of different kinds with the same index share the unit sections: the first keeps them.
        if (e.ini.SecaoExiste(s))
            return;
        e.codigo(UnidCargaToStr, s, "tpUnidCarga", u.tpUnidCarga);
        e.str(s, "idUnidCarga", u.idUnidCarga);
        e.dbl(s, "qtdRat", u.qtdRat);
        escreverLacres(e, lacres + n3(c), u.lacUnidCarga);
    });
}

template <typename D> void escreverUnidades(Escritor &e, int d, const D &doc)
{
    const QString nd = n3(d);
    escreverUnidadesCarga(e, QStringLiteral("infUnidCarga") + nd, QStringLiteral("lacUnidCarga") + nd,
                          doc.infUnidCarga);
    escreverSerie(doc.infUnidTransp, "infUnidTransp", QStringLiteral("infUnidTransp") + nd,
                  [&](const QString &s, const auto &t, int u) {
                      if (e.ini.SecaoExiste(s))
                          return;
                      e.codigo(UnidTranspToStr, s, "tpUnidTransp", t.tpUnidTransp);
                      e.str(s, "idUnidTransp", t.idUnidTransp);
                      e.dbl(s, "qtdRat", t.qtdRat);
                      const QString nu = nd + n3(u);
                      escreverLacres(e, QStringLiteral("lacUnidTransp") + nu, t.lacUnidTransp);
                      escreverUnidadesCarga(e, QStringLiteral("infUnidCarga") + nu,
                                            QStringLiteral("lacUnidCarga") + nu, t.infUnidCarga);
                  });
}

void escreverDocumentos(Escritor &e, const TInfDoc &docs)
{
    escreverSerie(docs.infNF, "infNF", QStringLiteral("infNF"), [&](const QString &s, const auto &nf, int d) {
        e.str(s, "nRoma", nf.nRoma);
        e.str(s, "nPed", nf.nPed);
        e.codigo(ModeloNFToStr, s, "mod", nf.modelo);
        e.str(s, "serie", nf.serie);
        e.str(s, "nDoc", nf.nDoc);
        e.data(s, "dEmi", nf.dEmi);
        e.dec(s, "vBC", nf.vBC);
        e.dec(s, "vICMS", nf.vICMS);
        e.dec(s, "vBCST", nf.vBCST);
        e.dec(s, "vST", nf.vST);
        e.dec(s, "vProd", nf.vProd);
        e.dec(s, "vNF", nf.vNF);
        e.inteiro(s, "nCFOP", nf.nCFOP);
        e.dec(s, "nPeso", nf.nPeso);
        e.str(s, "PIN", nf.PIN);
        e.data(s, "dPrev", nf.dPrev);
        escreverUnidades(e, d, nf);
    });
    escreverSerie(docs.infNFe, "infNFe", QStringLiteral("infNFe"),
                  [&](const QString &s, const auto &nfe, int d) {
                      e.str(s, "chave", nfe.chave);
                      e.str(s, "PIN", nfe.PIN);
                      e.data(s, "dPrev", nfe.dPrev);
                      escreverUnidades(e, d, nfe);
                  });
    escreverSerie(docs.infOutros, "infOutros", QStringLiteral("infOutros"),
                  [&](const QString &s, const auto &o, int d) {
                      e.codigo(TipoDocumentoToStr, s, "tpDoc", o.tpDoc);
                      e.str(s, "descOutros", o.descOutros);
                      e.str(s, "nDoc", o.nDoc);
                      e.data(s, "dEmi", o.dEmi);
                      e.dbl(s, "vDocFisc", o.vDocFisc.toDouble());
                      e.data(s, "dPrev", o.dPrev);
                      escreverUnidades(e, d, o);
                  });
}

// Previous documents: all paper documents of an emitter in one run and all electronic ones in another
// (the reader takes them back as one item of each kind), so no section of a later item overwrites an
// earlier one.
void escreverDocumentosAnteriores(Escritor &e, const TDocAnt &docAnt)
{
    escreverSerie(docAnt.emiDocAnt, "emiDocAnt", QStringLiteral("emiDocAnt"),
                  [&](const QString &s, const auto &emi, int i) {
                      e.str(s, "CNPJCPF", emi.CNPJCPF);
                      e.str(s, "IE", emi.IE);
                      e.str(s, "UF", emi.UF);
                      e.str(s, "xNome", emi.xNome);
                      int papel = 0;
                      int eletronico = 0;
                      for (const auto &item : emi.idDocAnt) {
                          papel += item.idDocAntPap.Count();
                          eletronico += item.idDocAntEle.Count();
                      }
                      verificaTamanho(papel, "idDocAntPap");
                      verificaTamanho(eletronico, "idDocAntEle");
                      papel = eletronico = 0;
                      for (const auto &item : emi.idDocAnt) {
                          for (const auto &p : item.idDocAntPap) {
                              const QString sp = QStringLiteral("idDocAntPap") + n3(i) + n3(++papel);
                              e.codigo(TipoDocumentoAnteriorToStr, sp, "tpDoc", p.tpDoc);
                              e.str(sp, "serie", p.serie);
                              e.str(sp, "subser", p.subser);
                              e.str(sp, "nDoc", p.nDoc);
                              e.data(sp, "dEmi", p.dEmi);
                          }
                          for (const auto &el : item.idDocAntEle)
                              e.str(QStringLiteral("idDocAntEle") + n3(i) + n3(++eletronico), "chCTe",
                                    el.chCTe.isEmpty() ? el.chave : el.chCTe);
                      }
                  });
}

void escreverServicoOS(Escritor &e, const TInfCTeNorm &n)
{
    const QString sv = QStringLiteral("infServico");
    e.str(sv, "xDescServ", n.infServico.xDescServ);
    e.dec(sv, "qCarga", n.infServico.qCarga);
    escreverSerie(n.infDocRef, "infDocRef", QStringLiteral("infDocRef"),
                  [&](const QString &s, const auto &r, int) {
                      // A BP-e reference carries only its key (an empty "nDoc" would be taken as its value).
                      if (!r.chBPe.isEmpty()) {
                          e.str(s, "chBPe", r.chBPe);
                          return;
                      }
                      e.str(s, "nDoc", r.nDoc);
                      e.str(s, "serie", r.serie);
                      e.str(s, "subserie", r.subserie);
                      e.data(s, "dEmi", r.dEmi);
                      e.dec(s, "vDoc", r.vDoc);
                  });
    const TRodoOS &rodo = n.rodoOS;
    if (rodo.TAF.isEmpty() && rodo.NroRegEstadual.isEmpty())
        return;
    const QString r = QStringLiteral("RodoOS");
    e.str(r, "TAF", rodo.TAF);
    e.str(r, "NroRegEstadual", rodo.NroRegEstadual);
    if (!rodo.veic.placa.isEmpty()) {
        const QString v = QStringLiteral("veic001");
        e.str(v, "placa", rodo.veic.placa);
        e.str(v, "RENAVAM", rodo.veic.RENAVAM);
        e.str(v, "UF", rodo.veic.UF);
        const QString p = QStringLiteral("prop001");
        const TPropOS &prop = rodo.veic.prop;
        e.str(p, "CNPJCPF", prop.CNPJCPF);
        e.str(p, "TAF", prop.TAF);
        e.str(p, "NroRegEstadual", prop.NroRegEstadual);
        e.str(p, "xNome", prop.xNome);
        e.str(p, "IE", prop.IE);
        e.str(p, "UF", prop.UF);
        e.codigo(TpPropToStr, p, "tpProp", prop.tpProp);
    }
    const QString f = QStringLiteral("infFretamento");
    e.codigo(TpFretamentoToStr, f, "tpFretamento", rodo.infFretamento.tpFretamento);
    e.dataHora(f, "dhViagem", rodo.infFretamento.dhViagem);
}

void escreverRodo(Escritor &e, const TRodo &rodo)
{
    escreverSerie(rodo.occ, "occ", QStringLiteral("occ"), [&](const QString &s, const auto &o, int) {
        e.str(s, "serie", o.serie);
        e.inteiro(s, "nOcc", o.nOcc);
        e.data(s, "dEmi", o.dEmi);
        e.str(s, "CNPJ", o.emiOcc.CNPJ);
        e.str(s, "cInt", o.emiOcc.cInt);
        e.str(s, "IE", o.emiOcc.IE);
        e.str(s, "UF", o.emiOcc.UF);
        e.str(s, "fone", o.emiOcc.fone);
    });
    if (rodo.RNTRC.isEmpty())
        return;
    const QString r = QStringLiteral("Rodo");
    e.str(r, "RNTRC", rodo.RNTRC);
    e.data(r, "dPrev", rodo.dPrev);
    e.codigo(LotacaoToStr, r, "lota", rodo.lota);
    e.str(r, "CIOT", rodo.CIOT);
    escreverSerie(rodo.valePed, "valePed", QStringLiteral("valePed"),
                  [&](const QString &s, const auto &v, int) {
                      e.str(s, "CNPJForn", v.CNPJForn);
                      e.str(s, "nCompra", v.nCompra);
                      e.str(s, "CNPJPg", v.CNPJPg);
                  });
    // The owner's keys in the vehicle's own section.
    escreverSerie(rodo.veic, "veic", QStringLiteral("veic"), [&](const QString &s, const auto &v, int) {
        e.str(s, "cInt", v.cInt);
        e.str(s, "RENAVAM", v.RENAVAM);
        e.str(s, "placa", v.placa);
        e.inteiro(s, "tara", v.tara);
        e.inteiro(s, "capKG", v.capKG);
        e.inteiro(s, "capM3", v.capM3);
        e.codigo(TipoPropriedadeToStr, s, "tpProp", v.tpProp);
        e.codigo(TipoVeiculoCTeToStr, s, "tpVeic", v.tpVeic);
        e.codigo(TipoRodadoToStr, s, "tpRod", v.tpRod);
        e.codigo(TipoCarroceriaToStr, s, "tpCar", v.tpCar);
        e.str(s, "UF", v.UF);
        e.str(s, "CNPJ", v.Prop.CNPJCPF);
        e.str(s, "RNTRC", v.Prop.RNTRC);
        e.str(s, "xNome", v.Prop.xNome);
        e.str(s, "IE", v.Prop.IE);
        e.str(s, "PropUF", v.Prop.UF);
        e.codigo(TpPropToStr, s, "ProptpProp", v.Prop.tpProp);
    });
    escreverLacres(e, QStringLiteral("lacre"), rodo.lacRodo);
    escreverSerie(rodo.moto, "moto", QStringLiteral("moto"), [&](const QString &s, const auto &m, int) {
        e.str(s, "xNome", m.xNome);
        e.str(s, "CPF", m.CPF);
    });
}

void escreverOutrosModais(Escritor &e, const TCTe &cte, const TConfigCTeIni &c)
{
    const TInfCTeNorm &n = cte.infCTeNorm;
    if (!n.aereo.tarifa.CL.isEmpty()) {
        const QString s = QStringLiteral("aereo");
        const TAereo &a = n.aereo;
        e.inteiro(s, "nMinu", a.nMinu);
        e.str(s, "nOCA", a.nOCA);
        e.data(s, "dPrevAereo", a.dPrevAereo);
        e.str(s, "xLAgEmi", a.xLAgEmi);
        e.str(s, "IdT", a.IdT);
        e.str(s, "CL", a.tarifa.CL);
        e.str(s, "cTar", a.tarifa.cTar);
        e.dec(s, "vTar", a.tarifa.vTar);
        e.str(s, "xDime", a.natCarga.xDime);
        e.str(s, "cIMP", a.natCarga.cIMP);
        verificaTamanho(a.natCarga.cinfManu.Count(), "cInfManu");
        int i = 0;
        for (const auto &m : a.natCarga.cinfManu)
            e.str(s, ("cInfManu" + n3(++i).toLatin1()).constData(), TpInfManuToStr(m.nInfManu));
    }
    if (!n.aquav.xNavio.isEmpty()) {
        const QString s = QStringLiteral("aquav");
        const TAquav &a = n.aquav;
        e.dec(s, "vPrest", a.vPrest);
        e.dec(s, "vAFRMM", a.vAFRMM);
        e.str(s, "nBooking", a.nBooking);
        e.str(s, "nCtrl", a.nCtrl);
        e.str(s, "xNavio", a.xNavio);
        e.str(s, "nViag", a.nViag);
        e.codigo(DirecaoToStr, s, "direc", a.direc);
        e.str(s, "prtEmb", a.prtEmb);
        e.str(s, "prtTrans", a.prtTrans);
        e.str(s, "prtDest", a.prtDest);
        e.codigo(TipoNavegacaoToStr, s, "tpNav", a.tpNav);
        e.str(s, "irin", a.irin);
        escreverSerie(a.balsa, "balsa", QStringLiteral("balsa"),
                      [&](const QString &b, const auto &x, int) { e.str(b, "xBalsa", x.xBalsa); });
    }
    if (cte.ide.modal == TpcteModal::mdFerroviario) {
        const QString s = QStringLiteral("ferrov");
        const TFerrov &f = n.ferrov;
        const bool v2 = c.VersaoDF == TVersaoCTe::ve200;
        e.codigo(TipoTrafegoToStr, s, "tpTraf", f.tpTraf);
        e.str(s, "fluxo", f.fluxo);
        if (v2)
            e.str(s, "idTrem", f.idTrem);
        e.codigo(TrafegoMutuoToStr, s, "respFat", f.trafMut.respFat);
        e.codigo(TrafegoMutuoToStr, s, "ferrEmi", f.trafMut.ferrEmi);
        e.dec(s, "vFrete", f.vFrete);
        if (!v2)
            e.str(s, "chCTeFerroOrigem", f.trafMut.chCTeFerroOrigem);
        escreverSerie(f.ferroEnv, "ferroEnv", QStringLiteral("ferroEnv"),
                      [&](const QString &x, const auto &env, int) {
                          e.str(x, "CNPJ", env.CNPJ);
                          e.str(x, "IE", env.IE);
                          e.str(x, "xNome", env.xNome);
                          e.str(x, "xLgr", env.enderFerro.xLgr);
                          e.str(x, "nro", env.enderFerro.nro);
                          e.str(x, "xCpl", env.enderFerro.xCpl);
                          e.str(x, "xBairro", env.enderFerro.xBairro);
                          e.inteiro(x, "cMun", env.enderFerro.cMun);
                          e.str(x, "xMun", env.enderFerro.xMun);
                          e.inteiro(x, "CEP", env.enderFerro.CEP);
                          e.str(x, "UF", env.enderFerro.UF);
                      });
        if (v2)
            escreverSerie(f.detVag, "detVag", QStringLiteral("detVag"),
                          [&](const QString &x, const auto &v, int) {
                              e.inteiro(x, "nVag", v.nVag);
                              e.dec(x, "cap", v.cap);
                              e.str(x, "tpVag", v.tpVag);
                              e.dec(x, "pesoR", v.pesoR);
                              e.dec(x, "pesoBC", v.pesoBC);
                          });
    }
    if (cte.ide.modal == TpcteModal::mdDutoviario) {
        const QString s = QStringLiteral("duto");
        e.dec(s, "pesoRat", n.duto.vTar);
        e.data(s, "dIni", n.duto.dIni);
        e.data(s, "dFim", n.duto.dFim);
    }
    escreverSerie(n.peri, "peri", QStringLiteral("peri"), [&](const QString &s, const auto &p, int) {
        e.str(s, "nONU", p.nONU);
        e.str(s, "xNomeAE", p.xNomeAE);
        e.str(s, "xClaRisco", p.xClaRisco);
        e.str(s, "grEmb", p.grEmb);
        e.str(s, "qTotProd", p.qTotProd);
        e.str(s, "qVolTipo", p.qVolTipo);
        e.str(s, "pontoFulgor", p.pontoFulgor);
    });
}

void escreverCobrancaEGTVe(Escritor &e, const TInfCTeNorm &n)
{
    escreverSerie(n.veicNovos, "veicNovos", QStringLiteral("veicNovos"),
                  [&](const QString &s, const auto &v, int) {
                      e.str(s, "chassi", v.chassi);
                      e.str(s, "cCor", v.cCor);
                      e.str(s, "xCor", v.xCor);
                      e.str(s, "cMod", v.cMod);
                      e.dec(s, "vUnit", v.vUnit);
                      e.dec(s, "vFrete", v.vFrete);
                  });
    const QString c = QStringLiteral("cobr");
    e.str(c, "nFat", n.cobr.fat.nFat);
    e.dec(c, "vOrig", n.cobr.fat.vOrig);
    e.dec(c, "vDesc", n.cobr.fat.vDesc);
    e.dec(c, "vLiq", n.cobr.fat.vLiq);
    escreverSerie(
        n.infServVinc.infCTeMultimodal, "infCTeMultimodal", QStringLiteral("infCTeMultimodal"),
        [&](const QString &s, const auto &m, int) { e.str(s, "chCTeMultimodal", m.chCTeMultimodal); });
    escreverSerie(n.infGTVe, "infGTVe", QStringLiteral("infGTVe"),
                  [&](const QString &s, const auto &g, int i) {
                      e.str(s, "chCTe", g.chCTe);
                      escreverSerie(g.Comp, "infGTVeComp", QStringLiteral("infGTVeComp") + n3(i),
                                    [&](const QString &x, const auto &comp, int) {
                                        e.codigo(TpCompToStr, x, "tpComp", comp.tpComp);
                                        e.dec(x, "vComp", comp.vComp);
                                        e.str(x, "xComp", comp.xComp);
                                    });
                  });
    escreverSerie(n.cobr.dup, "dup", QStringLiteral("dup"), [&](const QString &s, const auto &d, int) {
        e.str(s, "nDup", d.nDup);
        e.data(s, "dVenc", d.dVenc);
        e.dec(s, "vDup", d.vDup);
    });
}

void escreverSubstituicao(Escritor &e, const TInfCteSub &sub, const TConfigCTeIni &c)
{
    if (sub.chCte.isEmpty())
        return;
    const QString s = QStringLiteral("infCTeSub");
    e.str(s, "chCTe", sub.chCte);
    e.codigo(IndicadorToStr, s, "indAlteraToma", sub.indAlteraToma);
    const QString anulacao = sub.refCteAnu.isEmpty() ? sub.tomaNaoICMS.refCteAnu : sub.refCteAnu;
    if (!anulacao.isEmpty())
        e.str(s, "refCteAnu", anulacao);
    if (c.VersaoDF != TVersaoCTe::ve300)
        return;
    const QString t = QStringLiteral("tomaICMS");
    const TTomaICMS &toma = sub.tomaICMS;
    e.str(t, "refNFe", toma.refNFe);
    e.str(t, "CNPJ", toma.refNF.CNPJCPF);
    e.str(t, "mod", toma.refNF.modelo);
    e.inteiro(t, "serie", toma.refNF.serie);
    e.inteiro(t, "subserie", toma.refNF.subserie);
    e.inteiro(t, "nro", toma.refNF.nro);
    e.dbl(t, "valor", toma.refNF.valor.toDouble());
    e.dataHora(t, "dEmi", toma.refNF.dEmi);
    e.str(t, "refCte", toma.refCte);
    if (!anulacao.isEmpty())
        e.str(t, "refCteAnu", anulacao);
}

} // namespace

void escreverNormal(Escritor &e, const TCTe &cte, const TConfigCTeIni &config)
{
    if (config.ModeloDF == TModeloCTe::moGTVe)
        return;
    const TInfCTeNorm &n = cte.infCTeNorm;
    e.str(QStringLiteral("infCTeNorm"), "refCTeCanc", n.refCTeCanc);
    const QString c = QStringLiteral("infCarga");
    e.dec(c, "vCarga", n.infCarga.vCarga);
    e.str(c, "proPred", n.infCarga.proPred);
    e.str(c, "xOutCat", n.infCarga.xOutCat);
    e.dec(c, "vCargaAverb", n.infCarga.vCargaAverb);
    if (config.ModeloDF == TModeloCTe::moCTeOS) {
        const QString t = QStringLiteral("infTribFed");
        const TinfTribFed &f = cte.imp.infTribFed;
        e.dec(t, "vPIS", f.vPIS);
        e.dec(t, "vCOFINS", f.vCOFINS);
        e.dec(t, "vIR", f.vIR);
        e.dec(t, "vINSS", f.vINSS);
        e.dec(t, "vCSLL", f.vCSLL);
    }
    escreverSerie(n.infCarga.infQ, "infQ", QStringLiteral("infQ"), [&](const QString &s, const auto &q, int) {
        e.codigo(UnidMedToStr, s, "cUnid", q.cUnid);
        e.str(s, "tpMed", q.tpMed);
        e.dec(s, "qCarga", q.qCarga);
    });
    escreverDocumentosAnteriores(e, n.docAnt);
    if (config.ModeloDF == TModeloCTe::moCTeOS)
        escreverServicoOS(e, n);
    escreverRodo(e, n.rodo);
    escreverDocumentos(e, n.infDoc);
    // Every insurance item once, with all its keys (a second run of the same items would be read twice).
    escreverSerie(n.seg, "infSeg", QStringLiteral("infSeg"), [&](const QString &s, const auto &g, int) {
        e.codigo(RspSegToStr, s, "respSeg", g.respSeg);
        e.str(s, "xSeg", g.xSeg);
        e.str(s, "nApol", g.nApol);
        e.str(s, "nAver", g.nAver);
        e.dec(s, "vCarga", g.vCarga);
    });
    escreverOutrosModais(e, cte, config);
    escreverCobrancaEGTVe(e, n);
    escreverSubstituicao(e, n.infCteSub, config);
}

void escreverFechamento(Escritor &e, const TCTe &cte, const TConfigCTeIni &config)
{
    if (config.ModeloDF == TModeloCTe::moGTVe) {
        escreverEnderEmit(e, QStringLiteral("origem"), cte.origem);
        escreverEnderEmit(e, QStringLiteral("destino"), cte.destino);
        e.dec(QStringLiteral("detGTV"), "qCarga", Currency::fromDouble(cte.detGTV.qCarga));
        escreverSerie(cte.detGTV.infEspecie, "infEspecie", QStringLiteral("infEspecie"),
                      [&](const QString &s, const auto &x, int) {
                          e.codigo(EspecieToStr, s, "tpEspecie", x.tpEspecie);
                          e.dec(s, "vEspecie", Currency::fromDouble(x.vEspecie));
                          e.codigo(TpNumerarioToStr, s, "tpNumerario", x.tpNumerario);
                          e.str(s, "xMoedaEstr", x.xMoedaEstr);
                      });
        escreverSerie(cte.detGTV.infVeiculo, "infVeiculo", QStringLiteral("infVeiculo"),
                      [&](const QString &s, const auto &v, int) {
                          e.str(s, "placa", v.placa);
                          e.str(s, "UF", v.UF);
                          e.str(s, "RNTRC", v.RNTRC);
                      });
    }
    escreverSerie(
        cte.infCteComp10, "infCteComp", QStringLiteral("InfCteComp"),
        [&](const QString &s, const auto &c, int) { e.str(s, "chCTe", c.chCTe); }, 2);
    // Layouts before 4.00 keep the complemented key alone.
    if (cte.infCteComp10.Count() == 0 && !cte.infCteComp.chave.isEmpty())
        e.str(QStringLiteral("InfCteComp01"), "chCTe", cte.infCteComp.chave);
    if (!cte.infCteAnu.chCTe.isEmpty()) {
        const QString a = QStringLiteral("infCteAnu");
        e.str(a, "chCte", cte.infCteAnu.chCTe);
        e.data(a, "dEmi", cte.infCteAnu.dEmi);
    }
    escreverSerie(
        cte.autXML, "autXML", QStringLiteral("autXML"),
        [&](const QString &s, const auto &a, int) { e.str(s, "CNPJCPF", a.CNPJCPF); }, 2);
    const QString r = QStringLiteral("infRespTec");
    e.str(r, "CNPJ", cte.infRespTec.CNPJ);
    e.str(r, "xContato", cte.infRespTec.xContato);
    e.str(r, "email", cte.infRespTec.email);
    e.str(r, "fone", cte.infRespTec.fone);
    const TProcCTe &proc = cte.procCTe;
    if (proc.cStat == 0)
        return;
    const QString p = QStringLiteral("procCTe");
    e.codigo(TipoAmbienteToStr, p, "tpAmb", proc.tpAmb);
    e.str(p, "verAplic", proc.verAplic);
    e.str(p, "chCTe", proc.chCTe);
    e.dataHora(p, "dhRecbto", proc.dhRecbto);
    e.str(p, "nProt", proc.nProt);
    e.str(p, "digVal", proc.digVal);
    e.inteiro(p, "cStat", proc.cStat);
    e.str(p, "xMotivo", proc.xMotivo);
}

} // namespace tavil::fiscal::cte::ini
