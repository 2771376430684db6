// TFscSAT's services on documents already held: the CF-e by e-mail, its INI form and the receipt calls.
#include <QRegularExpression>

#include "fiscal/enums/identification_codes.h"
#include "fiscal/enums/tax_codes.h"
#include "fiscal/nfe/ini/nfe_ini_texto.h"
#include "pos/sat/cfe_codes.h"
#include "pos/sat/sat.h"
#include "pos/sat/sat_extrato.h"
#include "pos/sat/zavoraza.h"

namespace tavil::pos::sat {

using platform::Currency;

// ---- e-mail

void TFscSAT::EnviarEmail(const QString &sPara, const QString &sAssunto, const QString &NomeArq,
                          const QStringList *sMensagem, const QStringList *sCC, const QStringList *Anexos,
                          const QByteArray *StreamCFe)
{
    if (!MAIL)
        throw EFscSATErro(QStringLiteral("Componente ZAVoRaza não associado"));
    TZAVoRaza &m = *MAIL;
    m.Clear();
    m.AddAddress(sPara);
    m.Subject = sAssunto;
    if (sMensagem) {
        const QString corpo = sMensagem->join(QStringLiteral("\r\n"));
        static const QRegularExpression marcacao(QStringLiteral("<[^>]*>"));
        m.Body = corpo;
        m.AltBody = QString(corpo).remove(marcacao);
    }
    if (StreamCFe)
        m.AddAttachment(*StreamCFe, NomeArq);
    if (Anexos)
        for (const QString &a : *Anexos)
            m.AddAttachment(a);
    if (sCC)
        for (const QString &c : *sCC)
            m.AddCC(c);
    m.Send();
}

void TFscSAT::EnviarEmail(const QString &sPara, const QString &sAssunto, const QStringList *sMensagem,
                          const QStringList *sCC, const QStringList *Anexos)
{
    if (!MAIL)
        throw EFscSATErro(QStringLiteral("Componente ZAVoRaza não associado"));
    if (CFe.XMLOriginal().isEmpty())
        CFe.GerarXML(false);
    const QByteArray xml = CFe.XMLOriginal().toUtf8();
    const QStringList anexos = Anexos ? *Anexos : QStringList();
    EnviarEmail(sPara, sAssunto, QStringLiteral("AD") + CFe.infCFe.ID + QStringLiteral(".xml"), sMensagem,
                sCC, &anexos, &xml);
}

// ---- INI

namespace {

// Fixed Brazilian forms the INI reader takes: "," for decimals, no thousands separator.
QString numero(Currency v)
{
    const qint64 raw = v.raw();
    const qint64 absoluto = raw < 0 ? -raw : raw;
    QString t = QString::number(absoluto / Currency::Scale);
    QString fracao = QString::number(absoluto % Currency::Scale).rightJustified(4, QLatin1Char('0'));
    while (fracao.endsWith(QLatin1Char('0')))
        fracao.chop(1);
    if (!fracao.isEmpty())
        t += QLatin1Char(',') + fracao;
    return raw < 0 ? QLatin1Char('-') + t : t;
}

QString numero(double v)
{
    QString t = QString::number(v, 'f', 10);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Values stay on their line: line breaks and a backslash before "x" travel as the reader's escapes.
QString texto(const QString &v)
{
    QString t = v;
    t.replace(QLatin1String("\\x"), QLatin1String("\\x5Cx"));
    t.replace(QLatin1Char('\r'), QLatin1String("\\x0D"));
    t.replace(QLatin1Char('\n'), QLatin1String("\\x0A"));
    return t;
}

class EscritorIni
{
public:
    void secao(const QString &nome)
    {
        if (!m_t.isEmpty())
            m_t += QStringLiteral("\r\n");
        m_t += QLatin1Char('[') + nome + QStringLiteral("]\r\n");
    }
    void chave(const char *nome, const QString &valor)
    {
        m_t += QLatin1String(nome) + QLatin1Char('=') + valor + QStringLiteral("\r\n");
    }
    void str(const char *nome, const QString &valor) { chave(nome, texto(valor)); }
    void inteiro(const char *nome, qint64 valor) { chave(nome, QString::number(valor)); }
    void valor(const char *nome, Currency v) { chave(nome, numero(v)); }
    void real(const char *nome, double v) { chave(nome, numero(v)); }
    QString resultado() const
    {
        QString r = m_t;
        while (r.contains(QStringLiteral("\r\n\r\n")))
            r.replace(QStringLiteral("\r\n\r\n"), QStringLiteral("\r\n"));
        return r;
    }

private:
    QString m_t;
};

} // namespace

QString TFscSAT::GerarCFeIni()
{
    using fiscal::IniContador;
    const fscCFe::TCFe &c = CFe;
    EscritorIni ini;
    ini.secao(QStringLiteral("infCFe"));
    ini.str("ID", c.infCFe.ID);
    ini.valor("VersaoDadosEnt", c.infCFe.versaoDadosEnt);
    // the reader takes "versao" as the layout of the data sent
    ini.valor("versao", c.infCFe.versaoDadosEnt);
    ini.inteiro("versaoSB", c.infCFe.versaoSB);

    ini.secao(QStringLiteral("Identificacao"));
    ini.inteiro("cUF", c.ide.cUF);
    ini.inteiro("cNF", c.ide.cNF);
    ini.inteiro("mod", c.ide.modelo);
    ini.inteiro("nserieSAT", c.ide.nserieSAT);
    ini.inteiro("nCFe", c.ide.nCFe);
    ini.chave("dhEmi", c.ide.dEmi().date().toString(QStringLiteral("dd/MM/yyyy")));
    ini.inteiro("cDV", c.ide.cDV);
    ini.chave("tpAmb", fiscal::TipoAmbienteToStr(c.ide.tpAmb));
    ini.str("CNPJ", c.ide.CNPJ);
    ini.str("signAC", c.ide.signAC);
    ini.str("assinaturaQRCODE", c.ide.assinaturaQRCODE);
    ini.inteiro("numeroCaixa", c.ide.numeroCaixa);

    ini.secao(QStringLiteral("Emitente"));
    ini.str("CNPJ", c.Emit.CNPJ);
    ini.str("xNome", c.Emit.xNome);
    ini.str("xFant", c.Emit.xFant);
    ini.str("xLgr", c.Emit.EnderEmit.xLgr);
    ini.str("nro", c.Emit.EnderEmit.nro);
    ini.str("xCpl", c.Emit.EnderEmit.xCpl);
    ini.str("xBairro", c.Emit.EnderEmit.xBairro);
    ini.str("xMun", c.Emit.EnderEmit.xMun);
    ini.inteiro("CEP", c.Emit.EnderEmit.CEP);
    ini.str("IE", c.Emit.IE);
    ini.str("IM", c.Emit.IM);
    ini.chave("cRegTrib", fscCFe::RegTribToStr(c.Emit.cRegTrib));
    ini.chave("cRegTribISSQN", fiscal::RegTribISSQNToStr(c.Emit.cRegTribISSQN));
    ini.chave("indRatISSQN", fscCFe::indRatISSQNToStr(c.Emit.indRatISSQN));

    ini.secao(QStringLiteral("Destinatario"));
    ini.str("CNPJCPF", c.Dest.CNPJCPF);
    ini.str("xNome", c.Dest.xNome);

    ini.secao(QStringLiteral("Entrega"));
    ini.str("xLgr", c.Entrega.xLgr);
    ini.str("nro", c.Entrega.nro);
    ini.str("xCpl", c.Entrega.xCpl);
    ini.str("xBairro", c.Entrega.xBairro);
    ini.str("xMun", c.Entrega.xMun);
    ini.str("UF", c.Entrega.UF);

    for (int i = 0; i < c.Det.Count(); ++i) {
        const fscCFe::TDetCollectionItem &d = c.Det.Items(i);
        const fscCFe::TProd &p = d.Prod;
        const fscCFe::TImposto &imp = d.Imposto;
        const QString n = IniContador(i + 1, 3);
        ini.secao(QStringLiteral("Produto") + n);
        ini.str("cProd", p.cProd);
        ini.str("cEAN", p.cEAN);
        ini.str("xProd", p.xProd);
        ini.str("NCM", p.NCM);
        ini.str("CEST", p.CEST);
        ini.str("CFOP", p.CFOP);
        ini.str("uCom", p.uCom);
        ini.valor("qCom", p.qCom);
        ini.real("vUnCom", p.vUnCom);
        ini.valor("vProd", p.vProd);
        ini.chave("indRegra", fscCFe::indRegraToStr(p.indRegra));
        ini.valor("vDesc", p.vDesc);
        ini.valor("vOutro", p.vOutro);
        ini.valor("vItem", p.vItem);
        ini.valor("vRatDesc", p.vRatDesc);
        ini.valor("vRatAcr", p.vRatAcr);
        ini.inteiro("cANP", p.cANP);
        ini.valor("vItem12741", imp.vItem12741);
        ini.str("infAdProd", d.infAdProd);
        if (p.EhCombustivel) // the reader's fuel mark (three-decimal prices, truncation)
            ini.inteiro("Combustivel", 1);
        // the item's observations, as the reader takes them
        for (int j = 0; j < p.obsFiscoDet.Count(); ++j) {
            ini.secao(QStringLiteral("OBSFISCODET") + n + IniContador(j + 1, 3));
            ini.str("xCampoDet", p.obsFiscoDet.Items(j).xCampoDet);
            ini.str("xTextoDet", p.obsFiscoDet.Items(j).xTextoDet);
        }

        ini.secao(QStringLiteral("ICMS") + n);
        ini.chave("orig", fiscal::OrigemMercadoriaToStr(imp.ICMS.orig));
        ini.chave("CST", fiscal::CSTIcmsToStr(imp.ICMS.CST));
        ini.chave("CSOSN", fiscal::CSOSNIcmsToStr(imp.ICMS.CSOSN));
        ini.valor("pICMS", imp.ICMS.pICMS);
        ini.valor("vICMS", imp.ICMS.vICMS);

        ini.secao(QStringLiteral("PIS") + n);
        ini.chave("CST", fiscal::CstPisToStr(imp.PIS.CST));
        ini.valor("vBC", imp.PIS.vBC);
        ini.valor("pPIS", imp.PIS.pPIS);
        ini.valor("vPIS", imp.PIS.vPIS);
        ini.valor("qBCProd", imp.PIS.qBCProd);
        ini.valor("vAliqProd", imp.PIS.vAliqProd);

        ini.secao(QStringLiteral("PISST") + n);
        ini.valor("vBc", imp.PISST.vBc);
        ini.valor("pPis", imp.PISST.pPis);
        ini.valor("qBCProd", imp.PISST.qBCProd);
        ini.valor("vAliqProd", imp.PISST.vAliqProd);
        ini.valor("vPIS", imp.PISST.vPIS);

        ini.secao(QStringLiteral("COFINS") + n);
        ini.chave("CST", fiscal::CstCofinsToStr(imp.COFINS.CST));
        ini.valor("vBC", imp.COFINS.vBC);
        ini.valor("pCOFINS", imp.COFINS.pCOFINS);
        ini.valor("vCOFINS", imp.COFINS.vCOFINS);
        ini.valor("vAliqProd", imp.COFINS.vAliqProd);
        ini.valor("qBCProd", imp.COFINS.qBCProd);

        ini.secao(QStringLiteral("COFINSST") + n);
        ini.valor("vBC", imp.COFINSST.vBC);
        ini.valor("pCOFINS", imp.COFINSST.pCOFINS);
        ini.valor("qBCProd", imp.COFINSST.qBCProd);
        ini.valor("vAliqProd", imp.COFINSST.vAliqProd);
        ini.valor("vCOFINS", imp.COFINSST.vCOFINS);

        ini.secao(QStringLiteral("ISSQN") + n);
        ini.valor("vDeducISSQN", imp.ISSQN.vDeducISSQN);
        ini.valor("vBC", imp.ISSQN.vBC);
        ini.valor("vAliq", imp.ISSQN.vAliq);
        ini.valor("vISSQN", imp.ISSQN.vISSQN);
        ini.inteiro("cMunFG", imp.ISSQN.cMunFG);
        ini.str("cListServ", imp.ISSQN.cListServ);
        ini.str("cServTribMun", imp.ISSQN.cServTribMun);
        ini.inteiro("cNatOp", imp.ISSQN.cNatOp);
        ini.chave("indIncFisc", fiscal::IndIncentivoToStr(imp.ISSQN.indIncFisc));
    }

    const fscCFe::TTotal &t = c.Total;
    ini.secao(QStringLiteral("Total"));
    ini.valor("vICMS", t.ICMSTot.vICMS);
    ini.valor("vProd", t.ICMSTot.vProd);
    ini.valor("vDesc", t.ICMSTot.vDesc);
    ini.valor("vPIS", t.ICMSTot.vPIS);
    ini.valor("vCOFINS", t.ICMSTot.vCOFINS);
    ini.valor("vPISST", t.ICMSTot.vPISST);
    ini.valor("vCOFINSST", t.ICMSTot.vCOFINSST);
    ini.valor("vOutro", t.ICMSTot.vOutro);
    ini.valor("vCFe", t.vCFe);
    // the reader takes these two only here
    ini.valor("vCFeLei12741", t.vCFeLei12741);
    ini.valor("vTroco", c.Pagto.vTroco);

    ini.secao(QStringLiteral("DescAcrEntr"));
    ini.valor("vDescSubtot", t.DescAcrEntr.vDescSubtot);
    ini.valor("vAcresSubtot", t.DescAcrEntr.vAcresSubtot);
    ini.valor("vCFeLei12741", t.vCFeLei12741);

    ini.secao(QStringLiteral("ISSQNtot"));
    ini.valor("vBC", t.ISSQNtot.vBC);
    ini.valor("vISS", t.ISSQNtot.vISS);
    ini.valor("vPIS", t.ISSQNtot.vPIS);
    ini.valor("vCOFINS", t.ISSQNtot.vCOFINS);
    ini.valor("vPISST", t.ISSQNtot.vPISST);
    ini.valor("vCOFINSST", t.ISSQNtot.vCOFINSST);

    for (int i = 0; i < c.Pagto.Count(); ++i) {
        const fscCFe::TMPCollectionItem &p = c.Pagto.Items(i);
        ini.secao(QStringLiteral("pag") + IniContador(i + 1, 3));
        ini.chave("cMP", fscCFe::CodigoMPToStr(p.cMP));
        ini.valor("vMP", p.vMP);
        ini.inteiro("cAdmC", p.cAdmC);
        ini.str("cAut", p.cAut);
        ini.valor("vTroco", c.Pagto.vTroco);
    }

    ini.secao(QStringLiteral("DadosAdicionais"));
    ini.str("infCpl", c.InfAdic.infCpl);

    // the observations for the tax authority: inside infAdic up to layout 0.07, at document level after
    const fscCFe::TobsFiscoCollection &obs = c.obsFisco.Count() > 0 ? c.obsFisco : c.InfAdic.obsFisco;
    for (int i = 0; i < obs.Count(); ++i) {
        ini.secao(QStringLiteral("ObsFisco") + IniContador(i + 1, 3));
        ini.str("xCampo", obs.Items(i).xCampo);
        ini.str("xTexto", obs.Items(i).xTexto);
    }
    return ini.resultado();
}

// ---- receipts

void TFscSAT::ImprimirExtrato()
{
    if (!m_extrato)
        throw EFscSATErro(QStringLiteral("Nenhum componente \"FscSATExtrato\" associado"));
    if (CFe.infCFe.ID.isEmpty())
        throw EFscSATErro(QStringLiteral("Nenhum CFe carregado na memória"));
    m_extrato->ImprimirExtrato();
}

void TFscSAT::ImprimirExtratoResumido()
{
    if (!m_extrato)
        throw EFscSATErro(QStringLiteral("Nenhum componente \"FscSATExtrato\" associado"));
    if (CFe.infCFe.ID.isEmpty())
        throw EFscSATErro(QStringLiteral("Nenhum CFe carregado na memória"));
    m_extrato->ImprimirExtratoResumido();
}

void TFscSAT::ImprimirExtratoCancelamento()
{
    if (!m_extrato)
        throw EFscSATErro(QStringLiteral("Nenhum componente \"FscSATExtrato\" associado"));
    if (CFeCanc.infCFe.ID.isEmpty() && CFe.infCFe.ID.isEmpty())
        throw EFscSATErro(QStringLiteral("Nenhum CFeCanc ou CFe carregado na memória"));
    m_extrato->ImprimirExtratoCancelamento();
}

} // namespace tavil::pos::sat
