/*
 * Builds the start of the fiscal document: the access key, the identification group and the
 * references to other documents. montaChave must run first, because montaIde cuts the numeric code
 * out of m_chave. For an NF-e, montaIde sets a normal purpose and then calls montaReferencias,
 * which may change purpose and buyer presence from the document's links and hands one further
 * reference to montaReferenciaProdutor. A refusal shows a message and returns false, while a
 * series out of range in SCAN contingency throws. The results land in m_doc->Ide, m_chave and
 * m_lote, which the later steps read.
 */
#include "fiscal/issuing/gera_nfe.h"

#include <stdexcept>

#include <QCoreApplication>

#include "fiscal/enums/identification_codes.h"
#include "fiscal/issuing/chave_nfe.h"
#include "fiscal/nfe/nota_fiscal.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/cfop_stock.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/text_normalization.h"

// The access key (stored at once), the identification group and the documents it refers to.
namespace tavil::fiscal {

using platform::TDateTime;
using platform::db::Transaction;
using shared::ApenasNumeros;
using shared::LeParametro;
using shared::MostraMensagem;

namespace {

// Blank or non-numeric text gives 0 instead of an error, so callers can't tell a missing number
// from a real zero; " 001 " gives 1.
int numero(const QString &texto)
{
    return texto.trimmed().toInt();
}

// An hour that was never recorded becomes midnight, so a valid date still yields a usable date and
// time.
TDateTime dataHora(const QDate &d, const QTime &t)
{
    return TDateTime::fromDateTime(d, t.isValid() ? t : QTime(0, 0));
}

} // namespace

// Gathers the fields of the key, builds it and stores it before returning. Both failure paths also
// clear m_commit, so the attempt is marked as not to be committed, besides returning false.
bool TGeraNFe::montaChave()
{
    TDadosChaveNFe d;
    d.idNFVenda = m_id;
    d.codigoCidadeEmitente = m_emitente.texto(QStringLiteral("ID_CIDADE")).trimmed();
    // The key starts with the issuer's state, the first two digits of its city's IBGE code.
    if (!CodigoMunicipioDaChave(d.codigoCidadeEmitente)) {
        // Checked before any database work: without a usable city code the key has no state to
        // start with.
        m_commit = false;
        MostraMensagem(kMensagemMunicipioEmitente, platform::MessageKind::Information);
        return false;
    }
    // An NFC-e is dated when it is issued.
    d.dataEmissao = m_modelo == TfscModeloDF::moNFCe ? QDate::currentDate()
                                                     : m_documento.data(QStringLiteral("DT_EMISSAO"));
    d.cnpjEmitente = m_emitente.texto(QStringLiteral("CNPJ"));
    d.modelo = m_modelo == TfscModeloDF::moNFCe ? 65 : 55;
    d.serie = numero(m_documento.texto(QStringLiteral("NF_SERIE")));
    d.numero = m_documento.inteiro(QStringLiteral("NF_NUMERO"));
    // An NFC-e is fixed to emission type 1 whatever the parameter says; the parameter is read for
    // an NF-e only, and a blank one falls back to 1 just below. montaIde applies the same fallback
    // to tpEmis, which keeps the key and the group in step when the parameter is empty.
    d.tipoEmissao = m_modelo == TfscModeloDF::moNFCe ? QStringLiteral("1")
                                                     : LeParametro(m_conexao, QStringLiteral("NFE-EMISSAO"));
    if (d.tipoEmissao.trimmed().isEmpty())
        d.tipoEmissao = QStringLiteral("1");
    QString existente;
    {
        // The inner block ends this read-only transaction before GravaChaveNFe writes on the same
        // connection. The key already stored for the sale is passed on to MontaChaveNFe, so a
        // repeated issue is built with knowledge of the earlier key.
        Transaction t(m_conexao, platform::db::TransactionOptions::readOnlyCommitted());
        const TLinhaDados linha = PrimeiraLinha(
            m_conexao, t, QStringLiteral("select first 1 ID_NFE from TB_NFE where ID_NFVENDA = :ID"), m_id);
        existente = linha.texto(QStringLiteral("ID_NFE"));
    }
    m_chave = MontaChaveNFe(d, SegredoCodigoNumerico(m_conexao), existente);
    // The key is stored before the document is assembled; if that fails the issue stops here, so
    // no document goes on with a key the database doesn't hold.
    if (!GravaChaveNFe(m_conexao, m_id, m_chave)) {
        m_commit = false;
        MostraMensagem(QStringLiteral("Não foi possível gravar o retorno, Tente Novamente"),
                       platform::MessageKind::Information);
        return false;
    }
    return true;
}

// Fills the identification group from the document, the issuer and the parameters. Returns false
// only when montaReferencias refuses a reference; the SCAN series check leaves by exception.
bool TGeraNFe::montaIde()
{
    TIde &ide = m_doc->Ide;
    m_doc->infNFe.Versao = 4.00;
    // Batch number: the year without "20", model, series and number, at most the layout's 15 digits.
    m_lote = (QString::number(QDate::currentDate().year()).remove(QStringLiteral("20")) +
              m_documento.texto(QStringLiteral("NF_MODELO")) + m_documento.texto(QStringLiteral("NF_SERIE")) +
              m_documento.texto(QStringLiteral("NF_NUMERO")))
                 .right(15);
    ide.tpAmb = m_nfe->Configuracoes.WebServices.Ambiente;
    // A final consumer is a document whose PROD_REV is exactly "N", or an NFC-e in every case.
    // montaItens reads this value back for the ICMS rules and the sharing with the destination
    // state.
    ide.indFinal = m_documento.texto(QStringLiteral("PROD_REV")) == QLatin1String("N") ||
                           m_modelo == TfscModeloDF::moNFCe
                       ? TfscConsumidorFinal::cfConsumidorFinal
                       : TfscConsumidorFinal::cfNao;
    bool ok = false;
    const TfscPresencaComprador pres =
        StrToPresencaComprador(ok, m_documento.texto(QStringLiteral("IND_PRES")).trimmed());
    // A blank or unknown presence code falls back to pcNao. montaReferencias may still reset the
    // field for a complement or an adjustment, so this assignment has to stay ahead of that call.
    ide.indPres = ok ? pres : TfscPresencaComprador::pcNao;
    const QString chaveIntermed = m_modelo == TfscModeloDF::moNFCe
                                      ? QStringLiteral("NFCE_DADOS_INTERMEDIADOR")
                                      : QStringLiteral("NFE_DADOS_INTERMEDIADOR");
    const int codPres = PresencaCompradorToStr(ide.indPres).toInt();
    // The intermediary indicator is set only for these presence codes and only when the model's
    // own parameter is "S"; otherwise it keeps its initial value. montaIntermediador later fills
    // its group only if the indicator says there is an intermediary.
    if ((codPres == 1 || codPres == 2 || codPres == 3 || codPres == 4 || codPres == 9) &&
        LeParametro(m_conexao, chaveIntermed) == QLatin1String("S"))
        ide.indIntermed = m_documento.texto(QStringLiteral("IND_INTERMED")) == QLatin1String("1")
                              ? TindIntermed::iiOperacaoComIntermediador
                              : TindIntermed::iiOperacaoSemIntermediador;
    if (m_modelo == TfscModeloDF::moNFCe) {
        ide.tpImp = TfscTipoImpressao::tiNFCe;
    } else {
        const QString danfe = LeParametro(m_conexao, QStringLiteral("NFE-DANFE"));
        // "1" prints portrait and "2" landscape; anything else, a blank parameter included,
        // selects the simplified layout.
        ide.tpImp = danfe == QLatin1String("1")   ? TfscTipoImpressao::tiRetrato
                    : danfe == QLatin1String("2") ? TfscTipoImpressao::tiPaisagem
                                                  : TfscTipoImpressao::tiSimplificado;
        const QString emissao = LeParametro(m_conexao, QStringLiteral("NFE-EMISSAO")).trimmed();
        const TfscTipoEmissao tp = StrToTipoEmissao(ok, emissao.isEmpty() ? QStringLiteral("1") : emissao);
        ide.tpEmis = ok ? tp : TfscTipoEmissao::teNormal;
        // SCAN contingency needs a series from 900 up: series "1" throws here, "900" goes on. A
        // blank series counts as 0 and throws as well.
        if (ide.tpEmis == TfscTipoEmissao::teSCAN &&
            numero(m_documento.texto(QStringLiteral("NF_SERIE"))) < 900)
            throw std::runtime_error(
                QStringLiteral("Série fora a faixa permitida, faixa permitida 900 à 999").toStdString());
        // Contingency needs the moment it began and its justification. The parameters must be
        // written as dd/MM/yyyy and hh:mm:ss; an hour in another form becomes midnight through
        // dataHora.
        if (ide.tpEmis != TfscTipoEmissao::teNormal) {
            const QDate d = QDate::fromString(LeParametro(m_conexao, QStringLiteral("NFE-D_CONTINGENCIA")),
                                              QStringLiteral("dd/MM/yyyy"));
            const QTime h = QTime::fromString(LeParametro(m_conexao, QStringLiteral("NFE-H_CONTINGENCIA")),
                                              QStringLiteral("hh:mm:ss"));
            ide.dhCont = dataHora(d, h);
            ide.xJust = LeParametro(m_conexao, QStringLiteral("NFE-JUST_CONTINGENCIA"));
        }
        ide.tpNF = m_venda ? TfscTipoNFe::tnSaida : TfscTipoNFe::tnEntrada;
        // Normal is the starting purpose and must be set before montaReferencias, which replaces
        // it for complements, adjustments and returns.
        ide.finNFe = TfscFinalidadeNFe::fnNormal;
        if (!montaReferencias())
            return false;
    }
    ide.procEmi = TfscProcessoEmissao::peAplicativoContribuinte;
    // Only the first four characters of the version are kept: "4.12.3" gives "f-4.12". An
    // application with no version set gets "f-1.0".
    ide.verProc = QStringLiteral("f-") + QCoreApplication::applicationVersion().left(4);
    if (ide.verProc == QLatin1String("f-"))
        ide.verProc = QStringLiteral("f-1.0");
    ide.natOp = m_documento.texto(QStringLiteral("NAT_OPERACAO"));
    ide.nNF = m_documento.inteiro(QStringLiteral("NF_NUMERO"));
    // In the 44-digit key the numeric code follows state (2), year and month (4), CNPJ (14), model
    // (2), series (3), number (9) and emission type (1). These add up to 35, hence the offset; the
    // eight digits taken must equal those in the key.
    ide.cNF = m_chave.mid(35, 8).toInt();
    ide.modelo = numero(m_documento.texto(QStringLiteral("NF_MODELO")));
    ide.serie = numero(m_documento.texto(QStringLiteral("NF_SERIE")));
    const QDate emissao = m_documento.data(QStringLiteral("DT_EMISSAO"));
    // An NFC-e carries the current moment, matching the current date montaChave put in its key; an
    // NF-e carries its recorded date with the hour from m_nfeLinha.
    ide.dEmi = m_modelo == TfscModeloDF::moNFCe
                   ? TDateTime::now()
                   : dataHora(emissao, m_nfeLinha.hora(QStringLiteral("HR_EMISSAO")));
    const QString colunaData = m_venda ? QStringLiteral("DT_SAIDA") : QStringLiteral("DT_ENTRADA");
    const QString colunaHora = m_venda ? QStringLiteral("HR_SAIDA") : QStringLiteral("HR_ENTRADA");
    // Without a valid exit or entry date both fields stay unset; a date without an hour is sent as
    // midnight.
    if (m_documento.data(colunaData).isValid()) {
        ide.dSaiEnt = dataHora(m_documento.data(colunaData), m_documento.hora(colunaHora));
        ide.hSaiEnt = TDateTime::fromTime(m_documento.hora(colunaHora));
    }
    ide.cMunFG = m_emitente.inteiro(QStringLiteral("ID_CIDADE"));
    // The state is the first two digits of the city code: "4106902" gives 41.
    ide.cUF = m_emitente.texto(QStringLiteral("ID_CIDADE")).left(2).toInt();
    return true;
}

namespace {

// An access key referenced once: a document reached by two links (its own and the first link's) is named
// once among the references.
void ReferenciaChave(TIde &ide, const QString &chave)
{
    const QString c = chave.trimmed();
    for (int i = 0; i < ide.NFref.Count(); ++i)
        if (ide.NFref.Items(i).refNFe == c)
            return;
    ide.NFref.New().refNFe = c;
}

} // namespace

// Turns the links into references, lets the last link decide the purpose, then adds the producer's
// reference and, for a sale, the item keys and coupons. Returns false as soon as a link that needs
// a key has none.
bool TGeraNFe::montaReferencias()
{
    TIde &ide = m_doc->Ide;
    const bool produtorPR = m_cliente.texto(QStringLiteral("RG_IE")).startsWith(QLatin1String("PR"));
    auto chaveRef = [&](const QString &chave, const QString &mensagem) {
        if (chave.trimmed().isEmpty()) {
            MostraMensagem(mensagem, platform::MessageKind::Information);
            return false;
        }
        ReferenciaChave(ide, chave);
        return true;
    };
    const QString semChave = QStringLiteral("Chave inexistente para a NF-e referenciada.");
    for (const TLinhaDados &v : m_vinculos) {
        const QString chave = v.texto(QStringLiteral("CHAVE_NFE"));
        const QString modelo = v.texto(QStringLiteral("MODELO")).trimmed();
        // A fiscal-printer receipt (the link's key "ECF", a coupon typed by hand with its model "2D" and
        // no key, or any link of a Santa Catarina issuer's CFOP x929).
        if (chave.trimmed() == QLatin1String("ECF") ||
            (modelo == QLatin1String("2D") && chave.trimmed().isEmpty()) ||
            (m_emitente.texto(QStringLiteral("UF")).trimmed() == QLatin1String("SC") &&
             m_documento.texto(QStringLiteral("CFOP")).trimmed().mid(1, 3) == QLatin1String("929"))) {
            // A receipt with a key text is model 2B with padded numbers, so printer "1" and coupon
            // "1234" become "001" and "001234". One without a key is 2D and keeps its numbers as
            // typed.
            TRefECF &r = ide.NFref.New().RefECF;
            if (!chave.trimmed().isEmpty()) {
                r.modelo = TfscECFModRef::ECFModRef2B;
                r.nECF = v.texto(QStringLiteral("SERIE")).trimmed().rightJustified(3, QLatin1Char('0'));
                r.nCOO = v.texto(QStringLiteral("NUMERO")).trimmed().rightJustified(6, QLatin1Char('0'));
            } else {
                r.modelo = TfscECFModRef::ECFModRef2D;
                r.nECF = v.texto(QStringLiteral("SERIE")).trimmed();
                r.nCOO = v.texto(QStringLiteral("NUMERO")).trimmed();
            }
            continue;
        }
        // In a sale to a "PR" customer, links other than complements are left to
        // montaReferenciaProdutor. Receipts were handled above, so they are still referenced.
        if (m_venda && produtorPR && v.texto(QStringLiteral("FINALIDADE")) != QLatin1String("2"))
            continue;
        // These electronic models are referred to by access key; other models have none here and
        // are described by state, month, CNPJ, model, series and number.
        if (modelo == QLatin1String("55") || modelo == QLatin1String("59") || modelo == QLatin1String("65")) {
            if (!chaveRef(chave, semChave))
                return false;
        } else {
            TRefNF &r = ide.NFref.New().RefNF;
            r.cUF = numero(v.texto(QStringLiteral("UF")));
            r.AAMM = v.texto(QStringLiteral("ANO_MES"));
            r.CNPJ = ApenasNumeros(v.texto(QStringLiteral("CNPJ")));
            r.modelo = numero(modelo);
            r.serie = numero(v.texto(QStringLiteral("SERIE")));
            r.nNF = numero(v.texto(QStringLiteral("NUMERO")));
        }
    }
    if (!m_vinculos.empty()) {
        // Only the last link decides the purpose, so the order of m_vinculos matters: with
        // purposes "4" then "2" the document becomes a complement. The purpose has later effects:
        // an adjustment or a return carries no payment, and a return may carry returned IPI.
        const QString finalidade = m_vinculos.back().texto(QStringLiteral("FINALIDADE"));
        if (finalidade == QLatin1String("2") || finalidade == QLatin1String("3")) {
            ide.finNFe = finalidade == QLatin1String("2") ? TfscFinalidadeNFe::fnComplementar
                                                          : TfscFinalidadeNFe::fnAjuste;
            ide.indPres = TfscPresencaComprador::pcNao;
            if (!m_inffisco.empty())
                m_doc->InfAdic.infAdFisco = m_inffisco.front().texto(QStringLiteral("INF_ADIC"));
        } else if (finalidade == QLatin1String("4")) {
            // The return of goods sent out for a job or a loan is a normal entry.
            ide.finNFe =
                shared::CFOPEntradaRemessaRetorno(m_documento.texto(QStringLiteral("CFOP")).trimmed())
                    ? TfscFinalidadeNFe::fnNormal
                    : TfscFinalidadeNFe::fnDevolucao;
        }
    }
    if (!montaReferenciaProdutor())
        return false;
    if (m_venda) {
        for (const TLinhaDados &c : m_chavesItens)
            ReferenciaChave(ide, c.texto(QStringLiteral("CHNFE")));
        // The fiscal-printer coupons the sale was invoiced from.
        for (const TLinhaDados &c : m_cupons) {
            TRefECF &r = ide.NFref.New().RefECF;
            r.modelo = TfscECFModRef::ECFModRef2D;
            r.nECF = c.texto(QStringLiteral("NUM_CAIXA")).trimmed();
            r.nCOO = c.texto(QStringLiteral("COO")).trimmed();
        }
    }
    return true;
}

bool TGeraNFe::montaReferenciaProdutor()
{
    // One more reference from the first link: a sale's to a rural producer (a registration beginning
    // with "PR") unless its last link completes a document, and every purchase's; a purchase from a
    // producer refers to the producer's NF-e by the key the entry recorded.
    if (m_ligacoes.empty())
        return true;
    TIde &ide = m_doc->Ide;
    const bool produtorPR = m_cliente.texto(QStringLiteral("RG_IE")).startsWith(QLatin1String("PR"));
    const QString ultimaFinalidade =
        m_vinculos.empty() ? QString() : m_vinculos.back().texto(QStringLiteral("FINALIDADE"));
    if (m_venda && !(produtorPR && ultimaFinalidade != QLatin1String("2")))
        return true;
    const TLinhaDados &l = m_ligacoes.front();
    const QString modelo =
        l.texto(m_venda ? QStringLiteral("MODELO") : QStringLiteral("NF_MODELO")).trimmed();
    auto chave = [&](const QString &valor, const QString &mensagem) {
        if (valor.trimmed().isEmpty()) {
            MostraMensagem(mensagem, platform::MessageKind::Information);
            return false;
        }
        ReferenciaChave(ide, valor);
        return true;
    };
    // The model is judged by the first link, but the key comes from the last one. With no links in
    // m_vinculos it is empty, and a model that needs a key is refused with the message.
    const QString chaveUltima =
        m_vinculos.empty() ? QString() : m_vinculos.back().texto(QStringLiteral("CHAVE_NFE"));
    if (!m_venda && produtorPR && modelo == QLatin1String("55"))
        return chave(m_documento.texto(QStringLiteral("NFE_ORIGEM")),
                     QStringLiteral("Chave inexistente para a NF-e Produtor referenciada."));
    // The loop in montaReferencias may have added this same key already; ReferenciaChave then
    // leaves the list as it is.
    if (modelo == QLatin1String("55") || modelo == QLatin1String("65") || modelo == QLatin1String("59"))
        return chave(chaveUltima, QStringLiteral("Chave inexistente para a NF-e referenciada."));
    TRefNFP &r = ide.NFref.New().RefNFP;
    r.cUF = m_cliente.texto(QStringLiteral("ID_CIDADE")).trimmed().left(2).toInt();
    r.CNPJCPF = ApenasNumeros(m_cliente.texto(QStringLiteral("CPF_CNPJ")));
    r.IE = ApenasNumeros(m_cliente.texto(QStringLiteral("RG_IE")));
    r.modelo = modelo;
    if (m_venda) {
        r.AAMM = l.texto(QStringLiteral("ANO_MES"));
        r.serie = numero(l.texto(QStringLiteral("SERIE")));
        r.nNF = numero(l.texto(QStringLiteral("NUMERO")));
    } else {
        // The column holds "mm/yyyy".
        const QString anoMes = l.texto(QStringLiteral("ANO_MES"));
        // Year before month, two digits each: "03/2024" gives "24" and "03", so "2403".
        r.AAMM = anoMes.mid(5, 2) + anoMes.left(2);
        r.serie = numero(l.texto(QStringLiteral("NF_SERIE")));
        r.nNF = numero(l.texto(QStringLiteral("NF_NUMERO")));
    }
    return true;
}

} // namespace tavil::fiscal
