// The administration of the station's SAT device: queries, activation, certificate, association of the
// software-house signature, code change, network set-up, end-to-end test, logs, blocking and update.
#include <QString>

#include "fiscal/dfe/formato_campo.h"
#include "fiscal/issuing/linha_dados.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ini/ini_file.h"
#include "pos/sat/pdv/tsat.h"
#include "pos/sat/sat.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::pos::sat {

using fiscal::TLinhaDados;
using platform::Currency;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// Runs `sql` in a transaction of its own and hands back the first row; a query without rows gives
// a default-constructed TLinhaDados, so callers need no "not found" branch. The rows are copied
// out before the query closes and the commit ends the transaction, so the result can be used after
// both are gone.
TLinhaDados leEmitente(platform::db::Connection &c, const QString &sql)
{
    Transaction t(c);
    Query q(c, sql, &t);
    q.open();
    const fiscal::TLinhas linhas = fiscal::LeLinhas(q);
    q.close();
    t.commit();
    return linhas.empty() ? TLinhaDados() : linhas.front();
}

// Reads one shared parameter through the routine that takes a list of keys. The transaction is
// committed before the value is returned, so nothing stays open when the caller goes on to the
// device.
QString leParametroCompartilhado(platform::db::Connection &c, const QString &chave)
{
    Transaction t(c);
    const QString valor = shared::LeParametrosCompartilhados(c, t, {chave}).value(chave);
    t.commit();
    return valor;
}

// The device gets single-byte text: what the code page holds, "?" for the rest.
QString umByte(const QString &texto)
{
    return fiscal::NoCodigoAnsi(texto);
}

} // namespace

QString SegundoDNSDaRede(const QString &tipoLan, const QString &lanDNS2)
{
    if (tipoLan == QLatin1String("IPFIX") && lanDNS2.trimmed().isEmpty())
        return QStringLiteral("0.0.0.0");
    return lanDNS2;
}

// The order of the checks is the precedence. The station's TESTE is reduced to digits, so a value
// without digits counts as absent; the parameter and the installation's value are returned as
// stored.
QString TSat::CNPJSoftwareHouse(const QString &sParametro)
{
    const QString teste = shared::ApenasNumeros(LeEstacao(QStringLiteral("SAT"), QStringLiteral("TESTE")));
    // Set before the TESTE check, so sCNPJ_Kv holds the parameter, possibly empty, even when the
    // returned CNPJ is the station's test one.
    sCNPJ_Kv = sParametro;
    if (!teste.isEmpty())
        return teste;
    if (!sCNPJ_Kv.isEmpty())
        return sCNPJ_Kv;
    return shared::LeConfiguracaoInstalacao(QStringLiteral("SAT"), QStringLiteral("CNPJ_SOFTWARE_HOUSE"));
}

// Reads the parameter in its own transaction on each call; a caller that already holds the value
// uses the other overload and saves the query.
QString TSat::CNPJSoftwareHouse()
{
    return CNPJSoftwareHouse(leParametroCompartilhado(Connection(), QStringLiteral("NFCE-CNPJ_SAT")));
}

// Creates the component, runs `comando` on it, frees it and only then evaluates the answer.
// `comando` runs before this returns, which is why the callers' lambdas may capture their locals
// by reference. The true or false comes from TrataRetornoSat, not from the device call having
// returned.
bool TSat::ExecutaComando(const QString &esperado, bool bMostraSucesso,
                          const std::function<QString(TFscSAT &)> &comando)
{
    std::unique_ptr<TFscSAT> componente;
    QString retorno;
    try {
        componente = CriaComponenteSat();
        retorno = comando(*componente);
    } catch (...) {
        // Reached with a null pointer too, when CriaComponenteSat itself throws, so
        // LiberaComponenteSat has to accept one. The error then continues to the caller unchanged.
        LiberaComponenteSat(componente);
        throw;
    }
    LiberaComponenteSat(componente);
    // Outside the try block, so an error raised while evaluating does not free the component a
    // second time. The component is gone by now and no sale is involved, hence nullptr and 0.
    return TrataRetornoSat(esperado, retorno, nullptr, 0, bMostraSucesso);
}

bool TSat::ConsultarSAT(bool bMostrarMsgSucesso)
{
    return ExecutaComando(QStringLiteral("08000"), bMostrarMsgSucesso,
                          [](TFscSAT &c) { return c.ConsultarSAT(); });
}

bool TSat::AtivarSAT(bool bMostrarMsgSucesso, const QString &sCodigoAtivacao, int iCertificado)
{
    // the device receives the station file's code through the component's callback; the dialog checks
    // and stores the typed one
    Q_UNUSED(sCodigoAtivacao);
    // Emptied before anything can fail, so a request left by an earlier activation is not taken
    // for the result of this one.
    CSR = QStringList();
    // Read before the component exists: the transaction is already committed when the device call
    // starts, and that call may last as long as TempoLimiteResposta.
    const TLinhaDados e = leEmitente(Connection(), QStringLiteral("select CNPJ, ID_CIDADE from V_EMITENTE"));
    // The state code is the first two digits of the city code: "2304400" gives 23. An empty or
    // non-numeric code gives 0.
    const int uf = e.texto(QStringLiteral("ID_CIDADE")).left(2).toInt();
    // The emulator model is activated with a fixed CNPJ of fourteen ones; other models get the
    // digits of the emitter's.
    const QString cnpj =
        LeEstacao(QStringLiteral("SAT"), QStringLiteral("MODELO")) == QLatin1String("Emulador")
            ? QStringLiteral("11111111111111")
            : shared::ApenasNumeros(e.texto(QStringLiteral("CNPJ")));
    return ExecutaComando(QStringLiteral("04000"), bMostrarMsgSucesso,
                          [&](TFscSAT &c) { return c.AtivarSAT(iCertificado, umByte(cnpj), uf); });
}

bool TSat::ComunicarCertificadoICPBRASIL(bool bMostrarMsgSucesso, const QString &sCertificado)
{
    return ExecutaComando(QStringLiteral("05000"), bMostrarMsgSucesso,
                          [&](TFscSAT &c) { return c.ComunicarCertificadoICPBRASIL(umByte(sCertificado)); });
}

bool TSat::TrocarCodigoDeAtivacao(const QString &sCodigoAtual, int iOpcao, const QString &sNovoCodigo)
{
    return ExecutaComando(QStringLiteral("18000"), true, [&](TFscSAT &c) {
        return c.TrocarCodigoDeAtivacao(umByte(sCodigoAtual), iOpcao, umByte(sNovoCodigo));
    });
}

bool TSat::AssociarAssinatura(const QString &sAssinatura)
{
    const TLinhaDados e = leEmitente(Connection(), QStringLiteral("select * from V_EMITENTE"));
    // The order matters: software house first, emitter second, 14 + 14 = 28 digits. Only the
    // emitter's part is stripped here, so a parameter stored with punctuation would lengthen the
    // text.
    const QString valor = CNPJSoftwareHouse() + shared::ApenasNumeros(e.texto(QStringLiteral("CNPJ")));
    return ExecutaComando(QStringLiteral("13000"), true, [&](TFscSAT &c) {
        return c.AssociarAssinatura(umByte(valor), umByte(sAssinatura));
    });
}

bool TSat::AtualizarSoftwareSAT()
{
    return ExecutaComando(QStringLiteral("14000"), true, [](TFscSAT &c) { return c.AtualizarSoftwareSAT(); });
}

bool TSat::BloquearSAT()
{
    return ExecutaComando(QStringLiteral("16000"), true, [](TFscSAT &c) { return c.BloquearSAT(); });
}

bool TSat::DesbloquearSAT()
{
    return ExecutaComando(QStringLiteral("17000"), true, [](TFscSAT &c) { return c.DesbloquearSAT(); });
}

bool TSat::ConfigurarInterfaceDeRede(bool bMostrarMsgSucesso, const QString &tipoInter, const QString &SSID,
                                     const QString &seg, const QString &codigo, const QString &tipoLan,
                                     const QString &lanIP, const QString &lanMask, const QString &lanGW,
                                     const QString &lanDNS1, const QString &lanDNS2, const QString &usuario,
                                     const QString &senha, const QString &proxy, const QString &proxy_ip,
                                     const QString &proxy_porta, const QString &proxy_user,
                                     const QString &proxy_senha)
{
    const bool kryptus =
        LeEstacao(QStringLiteral("SAT"), QStringLiteral("MODELO")) == QLatin1String("Kryptus");
    return ExecutaComando(QStringLiteral("12000"), bMostrarMsgSucesso, [&](TFscSAT &c) {
        TRede &r = c.Rede;
        // Starts from cleared settings, because the branches below assign only what their choice
        // needs. A `tipoLan` other than "PPPoE" or "IPFIX", for example, keeps the type that Clear
        // leaves.
        r.Clear();
        if (tipoInter == QLatin1String("WIFI")) {
            r.tipoInter = TTipoInterface::infWIFI;
            r.SSID = SSID;
            // With "NONE" neither the key nor the security type is set, so a key typed earlier in
            // the dialog is not sent.
            if (seg != QLatin1String("NONE")) {
                r.codigo = codigo;
                if (seg == QLatin1String("WEP"))
                    r.seg = TSegSemFio::segWEP;
                else if (seg == QLatin1String("WPA-PERSONAL"))
                    r.seg = TSegSemFio::segWPA_PERSONAL;
                else if (seg == QLatin1String("WPA-ENTERPRISE"))
                    r.seg = TSegSemFio::segWPA_ENTERPRISE;
            }
        }
        if (tipoLan == QLatin1String("PPPoE")) {
            r.tipoLan = TTipoLan::lanPPPoE;
            r.usuario = usuario;
            r.senha = senha;
        } else if (tipoLan == QLatin1String("IPFIX")) {
            r.tipoLan = TTipoLan::lanIPFIX;
            r.lanIP = lanIP;
            r.lanMask = lanMask;
            r.lanGW = lanGW;
            r.lanDNS1 = lanDNS1;
            r.lanDNS2 = SegundoDNSDaRede(tipoLan, lanDNS2);
        }
        // Text that is not a number becomes 0. Address, port, user and password go along only for
        // "1"; with "2" the type is set and those four stay cleared.
        r.proxy = proxy.trimmed().toInt();
        if (proxy.trimmed() == QLatin1String("1")) {
            r.proxy_ip = proxy_ip;
            r.proxy_porta = proxy_porta.trimmed().toInt();
            r.proxy_user = proxy_user;
            r.proxy_senha = proxy_senha;
        }
        QString retorno = c.ConfigurarInterfaceDeRede();
        if (kryptus) {
            // For this model the zero proxy element is taken out of the XML. The match is on the
            // exact text, so "<proxy>1</proxy>" and its data remain.
            const QString xml = r.AsXMLString().remove(QStringLiteral("<proxy>0</proxy>"));
            retorno = c.ConfigurarInterfaceDeRede(xml);
        }
        return retorno;
    });
}

// Has its own create, run and free frame because ExtrairLogs fills a list instead of returning an
// answer code for TrataRetornoSat. On an error the exception leaves and no partial log is
// returned.
QStringList TSat::ExtrairLogs()
{
    QStringList log;
    std::unique_ptr<TFscSAT> componente;
    try {
        componente = CriaComponenteSat();
        componente->ExtrairLogs(log);
    } catch (...) {
        LiberaComponenteSat(componente);
        throw;
    }
    LiberaComponenteSat(componente);
    return log;
}

bool TSat::TesteFimAFim(bool bAssinaturaAssociada)
{
    platform::db::Connection &con = Connection();
    // Needed even without the associated signature, since it also fills the recipient's CNPJ
    // below.
    const QString parametro = leParametroCompartilhado(con, QStringLiteral("NFCE-CNPJ_SAT"));
    QString signAC;
    if (bAssinaturaAssociada) {
        Transaction t(con);
        Query q(con, QStringLiteral("select SIGNACSAT from RDB$SUP"), &t);
        q.open();
        // Without a row signAC stays empty and the test goes on with an empty signature.
        if (!q.eof())
            signAC = q.field(0).asString();
        q.close();
        t.commit();
    }
    const TLinhaDados e = leEmitente(con, QStringLiteral("select * from V_EMITENTE"));
    const QString cnpjSoftwareHouse =
        bAssinaturaAssociada ? CNPJSoftwareHouse(parametro) : QStringLiteral("00000000000000");
    // the layout held since start-up (the company's station file), as for a sale
    const QString layout = sSatLayout;

    return ExecutaComando(QStringLiteral("09000"), true, [&](TFscSAT &c) {
        c.CFe.IdentarXML = true;
        c.InicializaCFe();
        fscCFe::TCFe &cfe = c.CFe;
        cfe.infCFe.versaoDadosEnt =
            Currency::fromDouble(QString(layout).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
        cfe.ide.CNPJ = cnpjSoftwareHouse;
        cfe.ide.signAC = bAssinaturaAssociada ? signAC : QString(344, QLatin1Char('0'));
        cfe.ide.numeroCaixa = iNumCaixa;
        cfe.Emit.CNPJ = shared::ApenasNumeros(e.texto(QStringLiteral("CNPJ")));
        const QString ie = e.texto(QStringLiteral("INSC_ESTAD")).trimmed().toUpper();
        // Both spellings of exempt are sent as "ISENTO"; any other registration is cut to its
        // digits, so "12.345-6" becomes "123456".
        cfe.Emit.IE = (ie == QLatin1String("ISENTO") || ie == QLatin1String("ISENTA"))
                          ? QStringLiteral("ISENTO")
                          : shared::ApenasNumeros(ie);
        // Anything but Optante is treated as the normal regime. The flag decides both cRegTrib and
        // the tax codes of the item, which have to agree.
        const bool simples =
            shared::OpcaoSimples(e.texto(QStringLiteral("SIMPLES"))) == shared::TOpcaoSimples::Optante;
        cfe.Emit.cRegTrib =
            simples ? fscCFe::TfscRegTrib::RTSimplesNacional : fscCFe::TfscRegTrib::RTRegimeNormal;
        cfe.Emit.indRatISSQN = fscCFe::TfscindRatISSQN::irNao;
        // Tests the parameter itself and not CNPJSoftwareHouse, so the station's TESTE value
        // changes the issuing software house but not the recipient.
        cfe.Dest.CNPJCPF = parametro.isEmpty()
                               ? shared::LeConfiguracaoInstalacao(QStringLiteral("SAT"),
                                                                  QStringLiteral("CNPJ_SOFTWARE_HOUSE"))
                               : parametro;
        cfe.Dest.xNome = QStringLiteral("Morvane Software e Sistemas");
        fscCFe::TDetCollectionItem &det = cfe.Det.New();
        det.nItem = 1;
        det.Prod.cProd = QStringLiteral("0001");
        det.Prod.cEAN = QStringLiteral("6291041500213");
        det.Prod.xProd = QStringLiteral("Produto Teste Sat");
        det.Prod.NCM = QStringLiteral("99");
        det.Prod.CFOP = QStringLiteral("5120");
        det.Prod.uCom = QStringLiteral("UN");
        // One unit at 120.00 without discount makes a total of 120, which the cash payment below
        // matches exactly. A change of price or quantity must change vMP too.
        det.Prod.qCom = Currency(1);
        det.Prod.vUnCom = 120.00;
        det.Prod.indRegra = fscCFe::TfscindRegra::irArredondamento;
        det.Prod.vDesc = Currency();
        det.Imposto.vItem12741 = Currency(1);
        det.Imposto.ICMS.orig = fiscal::TfscOrigemMercadoria::oeNacional;
        bool ok = false;
        // CSOSN applies to Simples Nacional emitters and CST to the others. Codes 102 and 40 carry
        // no ICMS amount, so no rate or value is filled in.
        if (simples) {
            det.Imposto.ICMS.CSOSN = fiscal::StrToCSOSNIcms(ok, QStringLiteral("102"));
            det.Imposto.PIS.CST = fiscal::StrToCstPis(ok, QStringLiteral("49"));
        } else {
            det.Imposto.ICMS.CST = fiscal::StrToCSTIcms(ok, QStringLiteral("40"));
            det.Imposto.PIS.CST = fiscal::StrToCstPis(ok, QStringLiteral("04"));
        }
        det.Imposto.COFINS.CST = fiscal::StrToCstCofins(ok, QStringLiteral("49"));
        // Equals the vItem12741 of the single item; a second item would have to be added in here.
        cfe.Total.vCFeLei12741 = Currency(1);
        fscCFe::TMPCollectionItem &mp = cfe.Pagto.New();
        mp.cMP = fscCFe::TfscCodigoMP::mpDinheiro;
        mp.vMP = Currency(120);
        // The XML is generated last, once the item, totals and payment are in place, and the
        // device's answer goes back to ExecutaComando.
        return c.TesteFimAFim(cfe.GerarXML(true));
    });
}

} // namespace tavil::pos::sat
