// The sale: the CF-e built from the recorded sale, the status asked, the send with its session stored
// first, and the authorised answer stored with the stock, the two files and the upload.
#include <QDir>
#include <QFile>

#include "fiscal/issuing/desfecho_nfe.h"
#include "fiscal/issuing/linha_dados.h"
#include "platform/core/format.h"
#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ini/ini_file.h"
#include "pos/sale_data/grava_documento_venda.h"
#include "pos/sale_data/le_documento_venda.h"
#include "pos/sale_data/le_venda.h"
#include "pos/sat/pdv/cfe_pagamentos.h"
#include "pos/sat/pdv/tsat.h"
#include "pos/sat/sat.h"
#include "shared/routines/business/cfop_stock.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/text/check_digits.h"
#include "shared/routines/text/code_tables.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::pos::sat {

using fiscal::TLinhaDados;
using fiscal::TLinhas;
using platform::Currency;
using platform::MessageKind;
using platform::db::Query;
using platform::db::Transaction;

namespace {

const QString kNaoGravou = QStringLiteral("Não foi possível gravar o retorno.");

// Used for the free texts of the XML, namely names, descriptions and units. Trimming comes last
// because removing characters can leave blanks at the ends, and callers test the result for being
// empty.
QString limpo(const QString &t)
{
    return shared::TiraCaracteresEspeciais(t).trimmed();
}

// A bar code the CF-e may carry: 8, 12, 13 or 14 characters passing one of the checks; an in-store scale
// code ("2", the product's own code right after it, "0" at the seventh position) goes without one.
QString codigoBarras(const QString &codigo, const QString &idProduto)
{
    const QString c = codigo.trimmed();
    if (!(c.size() == 8 || c.size() == 12 || c.size() == 13 || c.size() == 14))
        return {};
    // For product "123" the five digits are "00123", so a 13-character code starting with
    // "2001230" is this product's scale label. Longer product codes are compared by their last
    // five characters.
    if (c.startsWith(QLatin1Char('2')) && c.size() >= 7 && c.at(6) == QLatin1Char('0')) {
        const QString cinco = idProduto.right(5).rightJustified(5, QLatin1Char('0'));
        if (c.mid(1, 5) == cinco)
            return {};
    }
    // One passing check is enough, since each covers its own kind of code. A code failing them all
    // is left out of the coupon instead of stopping the sale.
    if (shared::ValidaCodigoBarras(c) || shared::ValidaDigitoGTIN(c) || shared::ValidaGTIN14(c))
        return c;
    return {};
}

// The first character of the tax code gives the origin: "160" gives origin 1. An empty code or a
// first character outside 0 to 8 counts as national. The cast relies on the enum's values
// following the digits.
fiscal::TfscOrigemMercadoria origem(const QString &cst)
{
    const QChar d = cst.isEmpty() ? QLatin1Char('0') : cst.at(0);
    if (d >= QLatin1Char('0') && d <= QLatin1Char('8'))
        return fiscal::TfscOrigemMercadoria(d.unicode() - '0');
    return fiscal::TfscOrigemMercadoria::oeNacional;
}

// The stamp yyyyMMddhhmmss of an answer.
bool carimbo(const QString &texto, QDate &data, QTime &hora)
{
    // Data and hora are left untouched when the text is too short. Otherwise they are filled by
    // position even if the result is false, so a text of the right length with impossible values
    // gives invalid ones.
    if (texto.size() < 14)
        return false;
    data = QDate(texto.mid(0, 4).toInt(), texto.mid(4, 2).toInt(), texto.mid(6, 2).toInt());
    hora = QTime(texto.mid(8, 2).toInt(), texto.mid(10, 2).toInt(), texto.mid(12, 2).toInt());
    return data.isValid() && hora.isValid();
}

QString campo(const QStringList &campos, int i)
{
    return i < campos.size() ? campos.at(i) : QString();
}

} // namespace

// Collects what the coupon needs from the database, in one transaction that ends before the device
// is used. A sale that is not found leaves d.venda empty, which the caller must test; a missing
// issuer row leaves the issuer's record at its default.
TDadosVendaSat TSat::LeDadosVendaSat(int id)
{
    platform::db::Connection &c = Connection();
    TDadosVendaSat d;
    Transaction t(c);
    const QHash<QString, QString> p = shared::LeParametrosCompartilhados(
        c, t,
        {QStringLiteral("NFE_EXCLUIR_VLRICMS_PISCOFINS"), QStringLiteral("NFCE-CNPJ_SAT"),
         QStringLiteral("EMITENTE_CRT"), QStringLiteral("SAT_SALVAR_LOG_XML_ENVIO")});
    // Only an exact "S" switches the exclusion on; a missing parameter leaves it off.
    d.excluirIcms = p.value(QStringLiteral("NFE_EXCLUIR_VLRICMS_PISCOFINS")) == QLatin1String("S");
    d.cnpjSoftwareHouse = p.value(QStringLiteral("NFCE-CNPJ_SAT"));
    d.crt = p.value(QStringLiteral("EMITENTE_CRT"));
    // A missing or non-numeric value converts to 0, which means that the sent XML is not logged.
    d.salvarLogEnvio = p.value(QStringLiteral("SAT_SALVAR_LOG_XML_ENVIO")).toInt();
    {
        Query q(c, QStringLiteral("select SIGNACSAT from RDB$SUP"), &t);
        q.open();
        if (!q.eof())
            d.signAC = q.field(0).asString();
    }
    {
        Query q(c, QStringLiteral("select * from V_EMITENTE"), &t);
        q.open();
        const TLinhas e = fiscal::LeLinhas(q);
        if (!e.empty())
            d.emitente = e.front();
    }
    d.venda = LeVenda(t, id);
    t.commit();
    return d;
}

namespace {

// The item's note with "|", and "Seriais: " with every serial number.
QString textoAdicional(const TItemVendaPdv &item)
{
    // A note "Azul" with serials A1 and A2 gives "Azul|Seriais: A1, A2". The bar is added even
    // when no serial follows.
    QString adicional;
    if (!item.observacao.isEmpty())
        adicional += item.observacao + QLatin1Char('|');
    if (!item.numerosSerie.isEmpty())
        adicional += QStringLiteral("Seriais: ") + item.numerosSerie.join(QStringLiteral(", "));
    return adicional;
}

} // namespace

// Fills the component's CF-e from data already read; nothing goes to the device here. The
// component must have been initialised and d.venda must hold a sale, as it is dereferenced without
// a test. It throws ESat when a product's NCM is unusable, leaving the CF-e partly filled, so the
// caller must not send it after an exception.
void TSat::PreencheCFeVenda(TFscSAT &componente, const TDadosVendaSat &d)
{
    TSat &sat = *this;
    const TDadosVendaPdv &venda = *d.venda;
    fscCFe::TCFe &cfe = componente.CFe;
    cfe.infCFe.versaoDadosEnt =
        Currency::fromDouble(QString(sat.sSatLayout).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
    cfe.ide.CNPJ = sat.CNPJSoftwareHouse(d.cnpjSoftwareHouse);
    cfe.ide.signAC = d.signAC;
    cfe.ide.numeroCaixa = sat.iNumCaixa;

    const TLinhaDados &e = d.emitente;
    cfe.Emit.CNPJ = shared::ApenasNumeros(e.texto(QStringLiteral("CNPJ")));
    QString ie = shared::ApenasNumeros(e.texto(QStringLiteral("INSC_ESTAD")));
    // For a company in CE whose settings ask for it, the state registration is padded to twelve
    // digits: "12345678" becomes "000012345678". The padding follows the removal of punctuation,
    // which would otherwise count towards the length.
    if (e.texto(QStringLiteral("UF")) == QLatin1String("CE") &&
        platform::IniFile(sat.sArquivoIniEmpresa)
                .ReadString(QStringLiteral("MFE"), QStringLiteral("IECOMZEROS"), QStringLiteral("N")) ==
            QLatin1String("S"))
        ie = (QStringLiteral("000000000000") + ie).right(12);
    cfe.Emit.IE = ie;
    cfe.Emit.IM = shared::ApenasNumeros(e.texto(QStringLiteral("INSC_MUNIC")));
    // The coupon's regime: a company in the Simples Nacional is declared so unless its regime code says the
    // state's sub-limit was exceeded ("2"); a missing code keeps it in (unlike the items' CSOSN rule).
    const bool simples =
        shared::OpcaoSimples(e.texto(QStringLiteral("SIMPLES"))) == shared::TOpcaoSimples::Optante &&
        d.crt != QLatin1String("2");
    cfe.Emit.cRegTrib =
        simples ? fscCFe::TfscRegTrib::RTSimplesNacional : fscCFe::TfscRegTrib::RTRegimeNormal;
    cfe.Emit.cRegTribISSQN = fiscal::TfscRegTribISSQN::RTISSNenhum;

    // The document and the name are set independently, and just when something is left after
    // cleaning, so an unidentified consumer adds no empty fields to the XML.
    if (const auto &consumidor = venda.consumidor) {
        const QString doc = shared::ApenasNumeros(consumidor->cpfCnpj);
        if (!doc.isEmpty())
            cfe.Dest.CNPJCPF = doc;
        const QString nome = limpo(consumidor->nome);
        if (!nome.isEmpty())
            cfe.Dest.xNome = nome;
    }
    cfe.Total.vCFeLei12741 = venda.totais.tributosAproximados;
    cfe.InfAdic.infCpl = venda.ComplementoDocumento();

    QStringList semNcm;
    int n = 0;
    for (const TItemVendaPdv &item : venda.itens) {
        const fiscal::TItemFiscal &i = item.fiscal;
        fscCFe::TDetCollectionItem &det = cfe.Det.New();
        det.nItem = ++n;
        fscCFe::TProd &prod = det.Prod;
        prod.cProd = i.identificador;
        prod.cEAN = codigoBarras(i.codigoBarras, prod.cProd);
        prod.xProd = limpo(i.produto);
        prod.NCM = i.ncm.trimmed();
        // An NCM has to be 2 or 8 characters long. The product is noted and the loop goes on; the
        // whole sale is refused after the last item.
        if (prod.NCM.size() != 2 && prod.NCM.size() != 8)
            semNcm << prod.xProd;
        prod.CFOP = i.cfop;
        prod.uCom = limpo(item.produto.unidade);
        if (prod.uCom.isEmpty())
            prod.uCom = QStringLiteral("UN");
        prod.qCom = i.quantidade;
        // The unit price is rounded to two decimals before it goes out, so a price of 1.239 is
        // sent as 1.24. The rounding rule set below tells the device how to work out the item's
        // total.
        prod.vUnCom = i.unitario.rounded(2).toDouble();
        prod.indRegra = fscCFe::TfscindRegra::irArredondamento;
        prod.vDesc = i.desconto;
        // The coupon item has one field for additions, so freight 3, expenses 2 and insurance 1
        // are sent as 6.
        prod.vOutro = i.frete + i.despesas + i.seguro;
        det.Imposto.vItem12741 = i.tributosAproximados;
        // These notes are added just for layouts above the threshold. CFOP 5656 takes precedence:
        // such an item carries the ANP code, with nines when there is none, and gets no CEST note
        // even if it has an MVA. The CFOP tested is the product's, not the item's own sent in
        // prod.CFOP.
        if (cfe.infCFe.versaoDadosEnt > Currency::fromRaw(700)) {
            if (item.produto.cfop == QLatin1String("5656")) {
                auto &o = prod.obsFiscoDet.New();
                o.xCampoDet = QStringLiteral("Cod. Produto ANP");
                o.xTextoDet = i.anp.trimmed().isEmpty() ? QStringLiteral("999999999") : i.anp.trimmed();
            } else if (item.produto.mva > Currency()) {
                auto &o = prod.obsFiscoDet.New();
                o.xCampoDet = QStringLiteral("Cod. CEST");
                o.xTextoDet = i.cest;
            }
        }
        det.infAdProd = textoAdicional(item);

        // The company's regime, decided above, chooses the coding: CST for the normal regime,
        // CSOSN for the Simples Nacional. The first character of the CST is the origin and the
        // next two are the code, so "020" is origin 0 with code "20".
        fscCFe::TICMS &icms = det.Imposto.ICMS;
        const QString cstIcms = i.cstICMS;
        icms.orig = origem(cstIcms);
        const Currency aliq = i.aliquotaICMS;
        if (!simples) {
            const QString cst = cstIcms.mid(1, 2);
            if (cst == QLatin1String("00")) {
                icms.CST = fiscal::TfscCSTIcms::cst00;
                icms.pICMS = aliq;
            } else if (cst == QLatin1String("20") || cst == QLatin1String("90")) {
                icms.CST =
                    cst == QLatin1String("20") ? fiscal::TfscCSTIcms::cst20 : fiscal::TfscCSTIcms::cst90;
                // The item has no field for a reduced base here, so the reduction is moved into
                // the rate: 18% on 50% of the base is sent as 9%.
                icms.pICMS = aliq * i.percentualBaseICMS / Currency(100);
            } else if (cst == QLatin1String("40") || cst == QLatin1String("41") ||
                       cst == QLatin1String("50") || cst == QLatin1String("60")) {
                bool ok = false;
                icms.CST = fiscal::StrToCSTIcms(ok, cst);
            } else {
                icms.CST = fiscal::TfscCSTIcms::cst00;
            }
        } else {
            const QString csosn = i.csosn;
            bool ok = false;
            if (csosn == QLatin1String("102") || csosn == QLatin1String("300") ||
                csosn == QLatin1String("500")) {
                icms.CSOSN = fiscal::StrToCSOSNIcms(ok, csosn);
            } else if (csosn == QLatin1String("900")) {
                icms.CSOSN = fiscal::TfscCSOSNIcms::csosn900;
                icms.pICMS = aliq;
            }
        }

        // PIS and COFINS alike
        const auto base = [&](Currency porBc) {
            Currency b = (i.total - i.desconto) * porBc / Currency(100) + i.despesas + i.frete + i.seguro;
            // The ICMS leaves the base when the parameter asks for it, except for items of type 9
            // and for Simples Nacional items whose CSOSN is not 900.
            if (d.excluirIcms && i.tipoItem != 9 && (!simples || i.csosn == QLatin1String("900")))
                b -= i.valorICMS;
            return b;
        };
        // Codes in the first list are sent alone, without base or rate; those in the second carry
        // both. A code in neither list leaves the tax as the item was created.
        const QStringList soCst = {QStringLiteral("03"), QStringLiteral("04"), QStringLiteral("06"),
                                   QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("09"),
                                   QStringLiteral("49")};
        const QStringList comBase = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("99")};
        const QString cstPis = i.cstPIS.trimmed();
        bool ok = false;
        if (soCst.contains(cstPis)) {
            det.Imposto.PIS.CST = fiscal::StrToCstPis(ok, cstPis);
        } else if (comBase.contains(cstPis)) {
            det.Imposto.PIS.CST = fiscal::StrToCstPis(ok, cstPis);
            // A zero rate also sends a zero base. The rate is sent as a fraction, not a
            // percentage: 1.65 becomes 0.0165.
            det.Imposto.PIS.vBC = i.aliquotaPIS.isZero() ? Currency() : base(i.percentualBasePIS);
            det.Imposto.PIS.pPIS = i.aliquotaPIS / Currency(100);
        }
        const QString cstCofins = i.cstCOFINS.trimmed();
        if (soCst.contains(cstCofins)) {
            det.Imposto.COFINS.CST = fiscal::StrToCstCofins(ok, cstCofins);
        } else if (comBase.contains(cstCofins)) {
            det.Imposto.COFINS.CST = fiscal::StrToCstCofins(ok, cstCofins);
            det.Imposto.COFINS.vBC = i.aliquotaCOFINS.isZero() ? Currency() : base(i.percentualBaseCOFINS);
            det.Imposto.COFINS.pCOFINS = i.aliquotaCOFINS / Currency(100);
        }
    }
    // EnviarVenda compares this text word for word to recognise the case, so the two must be
    // changed together.
    if (!semNcm.isEmpty())
        throw ESat(QStringLiteral("NCM dos produtos não definida"));

    // Payments are filled last, once the items have been accepted.
    PreenchePagamentosCFe(cfe, venda);
}

// Issues the CF-e of a recorded sale: pending session, data and total check, filling, status
// query, send, and the answer given to TrataRetornoSat. Until the send nothing is issued, so the
// earlier exits need no recording. The result is that of the answer's handling, or of the
// recovered session when one had already issued the coupon.
bool TSat::EnviarVenda(int iIDNFVenda, Currency cTotalVenda)
{
    bool resultado = false;
    // Without this step a sale whose answer was lost could be issued twice. A session that ended
    // in "06000" is stored now and this call finishes with its outcome.
    if (EncerradaPorSessaoPendente(iIDNFVenda, QStringLiteral("06000"), resultado))
        return resultado;

    TDadosVendaSat dados;
    try {
        dados = LeDadosVendaSat(iIDNFVenda);
    } catch (const std::exception &) {
        Mensagem(
            QStringLiteral("O registro do SAT não foi encontrado.\r\nReinicie o sistema e tente novamente."),
            MessageKind::Information);
        return false;
    }
    if (!dados.venda) {
        Mensagem(
            QStringLiteral("O registro do SAT não foi encontrado.\r\nReinicie o sistema e tente novamente."),
            MessageKind::Information);
        return false;
    }
    if (dados.venda->itens.empty()) {
        Mensagem(QStringLiteral("Os registro dos itens do SAT não foram encontrados.\r\nReinicie o sistema e "
                                "tente novamente."),
                 MessageKind::Information);
        return false;
    }
    const Currency gravado = dados.venda->totais.totalNota;
    // Compares what the caller charged with what was recorded, in both directions; a difference up
    // to the tolerance passes. A zero or negative total from the caller skips the check.
    if (cTotalVenda > Currency() && (cTotalVenda - gravado).abs() > Currency::fromRaw(1000)) {
        Mensagem(QStringLiteral("O valor do SAT não confere.\r\nValor lançado: ") +
                     platform::FormatFloat(QStringLiteral(",#0.00"), cTotalVenda) + QStringLiteral("\r\n") +
                     QStringLiteral("Valor gravado: ") +
                     platform::FormatFloat(QStringLiteral(",#0.00"), gravado) + QStringLiteral("\r\n") +
                     QStringLiteral("Reinicie o sistema e tente novamente."),
                 MessageKind::Information);
        return false;
    }

    std::unique_ptr<TFscSAT> componente;
    QString retorno;
    try {
        componente = CriaComponenteSat();
        componente->CFe.IdentarXML = true;
        componente->InicializaCFe();
        PreencheCFeVenda(*componente, dados);
    } catch (const ESat &e) {
        LiberaComponenteSat(componente);
        // On a local SAT the missing NCM is shown here like the other errors. Otherwise that one
        // error is passed on for the caller to handle, after the component has been released.
        if (bSatLocal || e.mensagem() != QStringLiteral("NCM dos produtos não definida")) {
            Mensagem(e.mensagem(), MessageKind::Error);
            return false;
        }
        throw;
    } catch (const EFscSATErro &e) {
        LiberaComponenteSat(componente);
        Mensagem(e.Mensagem(), MessageKind::Error);
        return false;
    }
    // Kept before the send because the component's CFe is read again afterwards and may then hold
    // what the device returned. The audit record can so show both texts side by side.
    const QString infCplEnviado = componente->CFe.InfAdic.infCpl;
    try {
        // With a status that does not allow the send, the answer stays empty and goes to
        // TrataRetornoSat like a lost one.
        if (ConsultarStatusOperacional(false)) {
            if (dados.salvarLogEnvio != 0) {
                const QString envios = QDir(platform::programFolder()).filePath(QStringLiteral("Envios"));
                QDir().mkpath(envios);
                componente->ConfigArquivos.SalvarEnvio = true;
                componente->ConfigArquivos.setPastaEnvio(envios);
            }
            // the send's own session (not those of the component's own queries after it)
            bool gravada = false;
            componente->OnGetNumeroSessao = [this, iIDNFVenda, &gravada](int &sessao) {
                if (!gravada)
                    GravaSessao(iIDNFVenda, sessao);
                gravada = true;
            };
            retorno = componente->EnviarDadosVenda();
            componente->OnGetNumeroSessao = nullptr;
            const QString recebido = componente->CFe.InfAdic.infCpl;
            // The returned coupon should mention the sale's number in its additional text. When it
            // does not, the difference is only recorded in the audit; the answer is still handled
            // as usual.
            if (!recebido.contains(QString::number(dados.venda->cabecalho.numero)))
                shared::RegistraAuditoria(Connection(),
                                          QStringLiteral("SAT pós envio - env. ") + infCplEnviado +
                                              QStringLiteral(", recebido ") + recebido,
                                          QString(), shared::kAuditoriaPadrao, 0, true);
        }
    } catch (const ESat &e) {
        LiberaComponenteSat(componente);
        Mensagem(e.mensagem(), MessageKind::Error);
        return false;
    } catch (const EFscSATErro &e) {
        // the answer stays empty: reported below as no answer
        Mensagem(e.Mensagem(), MessageKind::Error);
    }
    const bool ok = TrataRetornoSat(QStringLiteral("06000"), retorno, componente.get(), iIDNFVenda, false);
    LiberaComponenteSat(componente);
    return ok;
}

// Runs in its own transaction, committed before the callback returns, so the number outlives a
// crash or lost connection during the command. RecuperaSessaoPendente depends on it to ask the
// device what became of the sale.
void TSat::GravaSessao(int iIDNFVenda, int sessao)
{
    try {
        Transaction t(Connection());
        GravaSessaoSAT(t, iIDNFVenda, sessao);
        t.commit();
    } catch (const std::exception &) {
        // the command must not reach the device when its session could not be kept
        throw ESat(QStringLiteral("Não foi possível registrar a sessão do SAT desta venda. Nada foi enviado; "
                                  "tente novamente."));
    }
}

// Stores no session at all, which is what RecuperaSessaoPendente takes as nothing pending. It must
// be used just when the outcome of that session is known, because afterwards the device is not
// asked about it. Errors go to the caller.
void TSat::LimpaSessao(int iIDNFVenda)
{
    Transaction t(Connection());
    GravaSessaoSAT(t, iIDNFVenda, std::nullopt);
    t.commit();
}

// Tells the caller whether to stop, with the outcome in resultado. Without an answer it stops with
// false, since a new command could repeat one already carried out. A recovered session stops just
// the operation it belongs to: when a cancellation finds a pending "06000", the authorisation is
// stored and the cancellation goes on.
bool TSat::EncerradaPorSessaoPendente(int iIDNFVenda, const QString &codigoFinal, bool &resultado)
{
    QString encontrado;
    bool registrado = false;
    switch (RecuperaSessaoPendente(iIDNFVenda, encontrado, registrado)) {
    case Pendente::SemResposta:
        resultado = false;
        return true;
    case Pendente::Registrada:
        resultado = registrado;
        return encontrado == codigoFinal;
    case Pendente::Nenhuma:
        break;
    }
    return false;
}

// Asks the device about the stored session and handles the answer as if it had just arrived.
// SemResposta keeps the session for another try, Registrada means that a finished sale or
// cancellation went through TrataRetornoSat, and Nenhuma leaves the way free for a new command.
// The codigo and resultado parameters are set just for Registrada.
TSat::Pendente TSat::RecuperaSessaoPendente(int iIDNFVenda, QString &codigo, bool &resultado)
{
    const std::optional<int> sessaoAberta = LinhaSATVenda(Connection(), iIDNFVenda).numeroSessao;
    if (!sessaoAberta)
        return Pendente::Nenhuma;
    const int sessao = *sessaoAberta;
    std::unique_ptr<TFscSAT> componente;
    QString retorno;
    try {
        componente = CriaComponenteSat();
        retorno = componente->ConsultarNumeroSessao(sessao);
    } catch (const std::exception &e) {
        LiberaComponenteSat(componente);
        // The library's and the class's own exceptions carry their text as QString; what() serves
        // for the others.
        const auto *sat = dynamic_cast<const EFscSATErro *>(&e);
        const auto *esat = dynamic_cast<const ESat *>(&e);
        Mensagem(sat    ? sat->Mensagem()
                 : esat ? esat->mensagem()
                        : QString::fromUtf8(e.what()),
                 MessageKind::Error);
        return Pendente::SemResposta;
    }
    QStringList campos = retorno.split(QLatin1Char('|'));
    const QString achado = campos.size() > 1 ? campos.at(1).trimmed() : QString();
    // An answer without a code proves nothing about the command, so the session is not cleared.
    if (achado.isEmpty()) {
        LiberaComponenteSat(componente);
        Mensagem(QStringLiteral("Sem retorno do SAT. Tente novamente."), MessageKind::Error);
        return Pendente::SemResposta;
    }
    if (achado == QLatin1String("06000") || achado == QLatin1String("07000")) {
        codigo = achado;
        resultado =
            TrataRetornoSat(achado, retorno, componente.get(), iIDNFVenda, achado == QLatin1String("07000"));
        // A recovered cancellation has to be uploaded here, as CancelarVenda would have done. A
        // recovered sale needs nothing more at this point, because ArquivosEmitidos uploads it
        // while its answer is stored.
        if (resultado && achado == QLatin1String("07000")) {
            fiscal::EnviaXmlArquivo(componente->CFeCanc.AsXMLString(),
                                    LinhaSATVenda(Connection(), iIDNFVenda).chave, iIDNFVenda,
                                    EmitenteProducao(componente->CFeCanc.Emit.CNPJ), QStringLiteral("59"));
        }
        LiberaComponenteSat(componente);
        return Pendente::Registrada;
    }
    // the device does not know the session, or refused that command: nothing was issued by it
    LiberaComponenteSat(componente);
    // Reached with a code that is neither an authorisation nor a cancellation. Clearing the number
    // spares the next call from asking again, and a failure to clear it is thrown to the caller.
    LimpaSessao(iIDNFVenda);
    return Pendente::Nenhuma;
}

// Stores the answer to a send: a refusal with its text, or an authorisation with its stock
// movement, in one transaction. True means that the answer was committed, which holds for a stored
// refusal too, so it does not by itself say that the coupon was authorised.
bool TSat::GravaRetornoVenda(const QStringList &campos, TFscSAT *componente, int iIDNFVenda)
{
    platform::db::Connection &c = Connection();
    const QString codigo = campo(campos, 1), alerta = campo(campos, 2), mensagem = campo(campos, 3);
    const QString chaveComPrefixo = campo(campos, 8);
    // The device prefixes the key with "CFe"; the bare key is stored. ArquivosEmitidos reaches its
    // key by keeping the digits alone.
    const QString chave =
        chaveComPrefixo.startsWith(QLatin1String("CFe")) ? chaveComPrefixo.mid(3) : chaveComPrefixo;
    bool gravou = false;
    try {
        Transaction t(c);
        if (codigo != QLatin1String("06000")) {
            // an empty answer keeps the session: the command may still have reached the device
            if (!GravaRecusaSAT(t, iIDNFVenda, codigo, (alerta + QLatin1Char('-') + mensagem).left(500),
                                codigo.isEmpty()))
                shared::GravaAuditoria(c,
                                       QStringLiteral("SAT (erro) TB_SAT não alterada. ID_NFVENDA: ") +
                                           QString::number(iIDNFVenda) + QLatin1Char(' ') + codigo +
                                           QLatin1Char(' ') + alerta + QLatin1Char('-') + mensagem,
                                       QString(), shared::kAuditoriaPadrao, 0, &t);
        } else {
            QDate data;
            QTime hora;
            carimbo(campo(campos, 7), data, hora);
            TEmissaoSAT emissao;
            emissao.chave = chave;
            emissao.data = data;
            emissao.hora = hora;
            emissao.status = codigo;
            // An alert of "0000" is left out of the text. With alert "1234" and message "texto"
            // the stored description is "1234-texto", cut to 500 characters.
            emissao.descricao =
                (alerta != QLatin1String("0000") ? alerta + QLatin1Char('-') + mensagem : mensagem).left(500);
            emissao.numero = componente ? componente->CFe.ide.nCFe : 0;
            emissao.serie = componente ? QString::number(componente->CFe.ide.nserieSAT) : QString();
            if (!GravaAutorizacaoSAT(t, iIDNFVenda, emissao))
                shared::GravaAuditoria(c,
                                       QStringLiteral("SAT (sucesso) TB_SAT não alterada. ID_NFVENDA: ") +
                                           QString::number(iIDNFVenda) + QLatin1Char(' ') + chaveComPrefixo,
                                       QString(), shared::kAuditoriaPadrao, 0, &t);
            // The device accepted the coupon: its stock moves whatever the negative-stock setting.
            shared::MovimentaEstoqueNFVenda(iIDNFVenda, true, false, QStringLiteral("NFVENDA"), &c, &t, false,
                                            true);
        }
        t.commit();
        gravou = true;
    } catch (const std::exception &) {
        if (codigo != QLatin1String("06000"))
            Aguarde();
        Mensagem(kNaoGravou, MessageKind::Error);
    }
    // Stands outside the try on purpose: the device has issued the coupon, so its files and upload
    // must not depend on the database commit. CancelarVenda later needs the CFe file.
    if (codigo == QLatin1String("06000"))
        ArquivosEmitidos(campos, componente, iIDNFVenda);
    return gravou;
}

// Writes the answer's field 6 as it came to the AD file and the component's coupon to the CFe
// file, then uploads the coupon. The folder is created if needed, and existing files of the same
// key are overwritten.
void TSat::ArquivosEmitidos(const QStringList &campos, TFscSAT *componente, int iIDNFVenda)
{
    const QString chave = shared::ApenasNumeros(campo(campos, 8));
    const QString pasta = PastaSatEmitidos();
    QDir().mkpath(pasta);
    QFile ad(QDir(pasta).filePath(QStringLiteral("AD") + chave + QStringLiteral(".xml")));
    if (ad.open(QIODevice::WriteOnly | QIODevice::Truncate))
        ad.write(campo(campos, 6).toLatin1());
    ad.close();
    // Without a component there is no coupon to save or upload, so the AD file is the one thing
    // kept.
    if (!componente)
        return;
    try {
        componente->CFe.SaveToFile(
            QDir(pasta).filePath(QStringLiteral("CFe") + chave + QStringLiteral(".xml")));
    } catch (const std::exception &) {
        Mensagem(QStringLiteral("Não foi possível gravar o arquivo do CFe ") + chave + QLatin1Char('.'),
                 MessageKind::Error);
    }
    fiscal::EnviaXmlArquivo(componente->CFe.AsXMLString(), chave, iIDNFVenda,
                            EmitenteProducao(componente->CFe.Emit.CNPJ), QStringLiteral("59"));
}

} // namespace tavil::pos::sat
