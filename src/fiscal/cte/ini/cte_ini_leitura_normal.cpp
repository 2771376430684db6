// Reading the normal CT-e's content from a CT-e INI text: transported documents with their units,
// service and referenced documents, insurance, cargo and previous documents.
#include "fiscal/cte/ini/cte_ini_internal.h"

namespace tavil::fiscal::cte::ini {

namespace {

void lerLacres(const Leitor &l, const QString &prefixo, TLacreCollection &lacres)
{
    l.serie(prefixo, {"nLacre"}, false,
            [&](const QString &s, int) { lacres.New().nLacre = l.str(s, {"nLacre"}); });
}

// Cargo units of the run `prefixo` + index, their seals under `lacres` + the same index.
void lerUnidadesCarga(const Leitor &l, const QString &prefixo, const QString &lacres,
                      TinfUnidCargaCollection &unidades)
{
    l.serie(prefixo, {"idUnidCarga"}, false, [&](const QString &s, int c) {
        TinfUnidCargaCollectionItem &u = unidades.New();
        u.tpUnidCarga = l.codigo(StrToUnidCarga, s, {"tpUnidCarga"}, QStringLiteral("1"));
        u.idUnidCarga = l.str(s, {"idUnidCarga"});
        u.qtdRat = l.dbl(s, {"qtdRat"});
        lerLacres(l, lacres + n3(c), u.lacUnidCarga);
    });
}

// The transport units and cargo units of the document of index d in its own run.
template <typename D> void lerUnidades(const Leitor &l, int d, D &doc)
{
    const QString nd = n3(d);
    l.serie(QStringLiteral("infUnidTransp") + nd, {"idUnidTransp"}, false, [&](const QString &s, int u) {
        TinfUnidTranspCollectionItem &t = doc.infUnidTransp.New();
        t.tpUnidTransp = l.codigo(StrToUnidTransp, s, {"tpUnidTransp"}, QStringLiteral("1"));
        t.idUnidTransp = l.str(s, {"idUnidTransp"});
        t.qtdRat = l.dbl(s, {"qtdRat"});
        const QString nu = nd + n3(u);
        lerLacres(l, QStringLiteral("lacUnidTransp") + nu, t.lacUnidTransp);
        lerUnidadesCarga(l, QStringLiteral("infUnidCarga") + nu, QStringLiteral("lacUnidCarga") + nu,
                         t.infUnidCarga);
    });
    lerUnidadesCarga(l, QStringLiteral("infUnidCarga") + nd, QStringLiteral("lacUnidCarga") + nd,
                     doc.infUnidCarga);
}

void lerDocumentosTransportados(const Leitor &l, TInfDoc &docs)
{
    l.serie(QStringLiteral("infNF"), {"mod"}, false, [&](const QString &s, int d) {
        TInfNFCollectionItem &nf = docs.infNF.New();
        nf.nRoma = l.str(s, {"nRoma"});
        nf.nPed = l.str(s, {"nPed"});
        nf.modelo = l.codigo(StrToModeloNF, s, {"mod"}, QStringLiteral("01"));
        nf.serie = l.str(s, {"serie"});
        nf.nDoc = l.str(s, {"nDoc"});
        nf.dEmi = l.data(s, {"dEmi"});
        nf.vBC = l.dec(s, {"vBC"});
        nf.vICMS = l.dec(s, {"vICMS"});
        nf.vBCST = l.dec(s, {"vBCST"});
        nf.vST = l.dec(s, {"vST"});
        nf.vProd = l.dec(s, {"vProd"});
        nf.vNF = l.dec(s, {"vNF"});
        nf.nCFOP = l.inteiro(s, {"nCFOP"});
        nf.nPeso = l.dec(s, {"nPeso"});
        nf.PIN = l.str(s, {"PIN"});
        nf.dPrev = l.data(s, {"dPrev"});
        lerUnidades(l, d, nf);
    });
    l.serie(QStringLiteral("infNFe"), {"chave"}, false, [&](const QString &s, int d) {
        TInfNFeCollectionItem &nfe = docs.infNFe.New();
        nfe.chave = l.str(s, {"chave"});
        nfe.PIN = l.str(s, {"PIN"});
        nfe.dPrev = l.data(s, {"dPrev"});
        lerUnidades(l, d, nfe);
    });
    l.serie(QStringLiteral("infOutros"), {"tpDoc"}, false, [&](const QString &s, int d) {
        TInfOutrosCollectionItem &o = docs.infOutros.New();
        o.tpDoc = l.codigo(StrToTipoDocumento, s, {"tpDoc"});
        o.descOutros = l.str(s, {"descOutros"});
        o.nDoc = l.str(s, {"nDoc"});
        o.dEmi = l.data(s, {"dEmi"});
        o.vDocFisc = l.dec(s, {"vDocFisc"});
        o.dPrev = l.data(s, {"dPrev"});
        lerUnidades(l, d, o);
    });
}

void lerSeguros(const Leitor &l, const QString &prefixo, bool completo, TSegCollection &seg)
{
    l.serie(prefixo, {"respSeg"}, false, [&](const QString &s, int) {
        TSegCollectionItem &item = seg.New();
        item.respSeg = l.codigo(StrToRspSeg, s, {"respSeg"});
        item.xSeg = l.str(s, {"xSeg"});
        item.nApol = l.str(s, {"nApol"});
        if (completo) {
            item.nAver = l.str(s, {"nAver"});
            item.vCarga = l.dec(s, {"vCarga"});
        }
    });
}

void lerDocumentosAnteriores(const Leitor &l, TDocAnt &docAnt)
{
    // Each issuer under the longer name when that section exists, else under the shorter: a text may mix
    // both.
    const auto emitente = [&](const QString &s, int i) {
        TEmiDocAntCollectionItem &e = docAnt.emiDocAnt.New();
        e.CNPJCPF = l.str(s, {"CNPJCPF"});
        e.IE = l.str(s, {"IE"});
        e.UF = l.str(s, {"UF"});
        e.xNome = l.str(s, {"xNome"});
        const QString ni = n3(i);
        // The paper documents: each index under the longer name when that section exists.
        const auto papel = [&](int j) {
            return l.escolherPrefixo(QStringLiteral("idDocAntPap") + ni, QStringLiteral("idDocAnt") + ni, j);
        };
        if (l.tem(papel(1), {"nDoc"})) {
            TIdDocAntCollectionItem &item = e.idDocAnt.New();
            for (int j = 1; j <= kMaxItensIniCTe && l.tem(papel(j), {"nDoc"}); ++j) {
                const QString p = papel(j);
                TIdDocAntPapCollectionItem &pap = item.idDocAntPap.New();
                pap.tpDoc = l.codigo(StrToTipoDocumentoAnterior, p, {"tpDoc"});
                pap.serie = l.str(p, {"serie"});
                pap.subser = l.str(p, {"subser"});
                pap.nDoc = l.str(p, {"nDoc"});
                pap.dEmi = l.data(p, {"dEmi"});
            }
        }
        const QString ele = QStringLiteral("idDocAntEle") + ni;
        if (l.tem(ele + n3(1), {"chCTe"})) {
            TIdDocAntCollectionItem &item = e.idDocAnt.New();
            l.serie(ele, {"chCTe"}, false,
                    [&](const QString &p, int) { item.idDocAntEle.New().chCTe = l.str(p, {"chCTe"}); });
        }
    };
    for (int i = 1; i <= kMaxItensIniCTe; ++i) {
        const QString s = l.escolherPrefixo(QStringLiteral("emiDocAnt"), QStringLiteral("DocAnt"), i);
        if (!l.tem(s, {"xNome"}))
            return;
        emitente(s, i);
    }
}

} // namespace

void lerDocumentos(const Leitor &l, TCTe &cte)
{
    cte.infCTeNorm.refCTeCanc = l.str(QStringLiteral("infCTeNorm"), {"refCTeCanc"});
    lerDocumentosTransportados(l, cte.infCTeNorm.infDoc);
}

void lerNormal(const Leitor &l, TCTe &cte)
{
    TInfCTeNorm &n = cte.infCTeNorm;
    const QString sv = QStringLiteral("infServico");
    n.infServico.xDescServ = l.str(sv, {"xDescServ"});
    n.infServico.qCarga = l.dec(sv, {"qCarga"});
    l.serie(QStringLiteral("infDocRef"), {"nDoc", "chBPe"}, false, [&](const QString &s, int) {
        TinfDocRefCollectionItem &r = n.infDocRef.New();
        const QString valor = l.str(s, {"nDoc"}, l.str(s, {"chBPe"}));
        if (!l.str(s, {"chBPe"}).isEmpty()) {
            r.chBPe = valor;
            return;
        }
        r.nDoc = valor;
        r.serie = l.str(s, {"serie"});
        r.subserie = l.str(s, {"subserie"});
        r.dEmi = l.data(s, {"dEmi"});
        r.vDoc = l.dec(s, {"vDoc"});
    });
    lerSeguros(l, QStringLiteral("seg"), false, n.seg);

    const QString c = QStringLiteral("infCarga");
    n.infCarga.vCarga = l.dec(c, {"vCarga"});
    n.infCarga.proPred = l.str(c, {"proPred"});
    n.infCarga.xOutCat = l.str(c, {"xOutCat"});
    n.infCarga.vCargaAverb = l.dec(c, {"vCargaAverb"});
    l.serie(QStringLiteral("infQ"), {"cUnid"}, false, [&](const QString &s, int) {
        TInfQCollectionItem &q = n.infCarga.infQ.New();
        q.cUnid = l.codigo(StrToUnidMed, s, {"cUnid"});
        q.tpMed = l.str(s, {"tpMed"});
        q.qCarga = l.dec(s, {"qCarga"});
    });
    lerDocumentosAnteriores(l, n.docAnt);
    lerSeguros(l, QStringLiteral("infSeg"), true, n.seg);
}

} // namespace tavil::fiscal::cte::ini
