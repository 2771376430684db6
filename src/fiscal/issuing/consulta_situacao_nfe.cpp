/*
 * Asks the tax authority for the situation of one document and brings the database in line with
 * the answer. ConsultaSituacaoNFe runs a TConsultaSituacao object and shows the collected messages
 * after its transaction has ended. Within it, executa finds or builds the key, recovers the
 * receipt number, sends the query and stores the status; seguimentos then compares the status
 * before and after to move stock, send the XML and update related records. The early writes share
 * one transaction, and a failed update marks it for rollback.
 */
#include "fiscal/issuing/consulta_situacao_nfe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "fiscal/dfe/field_validators.h"
#include "fiscal/issuing/chave_nfe.h"
#include "fiscal/issuing/configura_componente_nfe.h"
#include "fiscal/issuing/desfecho_nfe.h"
#include "fiscal/issuing/linha_dados.h"
#include "fiscal/nfe/nota_fiscal.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "fiscal/webservices/nfe_consulta.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

using platform::MessageKind;
using platform::db::Query;
using platform::db::Transaction;
using shared::MostraMensagem;

namespace {

const QString kFalhaGravacao = QStringLiteral("Não foi possível gravar o retorno, Tente Novamente");

// Codes are compared as text, the form in which the status is stored and in which the answer is
// converted.
bool cancelado(const QString &n)
{
    return n == QLatin1String("101") || n == QLatin1String("151") || n == QLatin1String("135");
}

// Applied to the stored status as well as to the answer, so a denial already recorded does not
// count as a new one.
bool denegado(const QString &n)
{
    return n == QLatin1String("110") || n == QLatin1String("301") || n == QLatin1String("302") ||
           n == QLatin1String("303");
}

// The query itself, with the routine's transaction and commit flag.
class TConsultaSituacao
{
public:
    TConsultaSituacao(platform::db::Connection &conexao, int id, TfscModeloDF modelo)
        : m_conexao(conexao), m_id(id), m_modelo(modelo), m_transacao(conexao)
    {
    }

    void executa(QString chave, QString &resultado, QString *resposta);
    // Ends the transaction once, by the commit flag. It may already be closed: seguimentos commits
    // it before cancelling the document and does not start another.
    void encerra()
    {
        if (!m_transacao.isActive())
            return;
        if (m_commit)
            m_transacao.commit();
        else
            m_transacao.rollback();
    }

private:
    bool atualiza(const QString &sql, const std::function<void(Query &)> &parametros);
    void seguimentos(const QString &b, const QString &n, bool carregado);

    platform::db::Connection &m_conexao;
    int m_id;
    TfscModeloDF m_modelo;
    Transaction m_transacao;
    TFscNFe m_nfe;
    TDocumentoNFe m_doc;
    // Starts true, so leaving early still keeps what was written, such as a rebuilt key followed
    // by a failed query.
    bool m_commit = true;
    // Set once the 44 digits are known; seguimentos uses it to send the XML.
    QString m_chave;
};

// Runs one update in the shared transaction. Binding happens inside the try, so a bad parameter is
// handled like a failed statement: the flag turns false, the message is queued and the result is
// false. The caller must then return, because encerra will roll back the earlier writes as well.
bool TConsultaSituacao::atualiza(const QString &sql, const std::function<void(Query &)> &parametros)
{
    try {
        Query u(m_conexao, sql, &m_transacao);
        parametros(u);
        u.execute();
        return true;
    } catch (const std::exception &) {
        m_commit = false;
        MostraMensagem(kFalhaGravacao, MessageKind::Information);
        return false;
    }
}

// Leaving before the answer arrives keeps `resultado` empty, which tells the caller that no status
// was obtained.
void TConsultaSituacao::executa(QString chave, QString &resultado, QString *resposta)
{
    ConfiguraComponenteNFe(m_nfe, m_modelo, m_conexao);
    m_nfe.NotasFiscais.Clear();
    m_doc = LeDocumentoNFe(m_conexao, m_transacao, m_id, m_modelo);
    const QString emissao = shared::LeParametro(m_conexao, QStringLiteral("NFE-EMISSAO")).trimmed();
    // Position 34, counted from zero, is the emission form: state 2, year and month 4, CNPJ 14,
    // model 2, series 3 and number 9 digits come before it. A key issued under another form is not
    // queried with the present setting.
    if (!m_doc.chave.isEmpty() && m_doc.chave.mid(34, 1) != emissao) {
        MostraMensagem(
            QStringLiteral("Não foi possível consultar.\rNota Fiscal Eletrônica transmitida para o servidor "
                           "diferente do selecionado!\rVerifique."),
            MessageKind::Information);
        return;
    }
    // The status before the query; the later steps depend on the change from this value to the new
    // one.
    const QString b = m_doc.status;
    chave = shared::ApenasNumeros(chave);
    // A key that does not have 44 characters after the clean-up is replaced by one built from the
    // issuer and the sale.
    if (chave.size() != 44) {
        // PrimeiraLinha takes a query with an :ID parameter; binding 0 makes the condition true,
        // so the issuer's row is read without a real filter.
        const TLinhaDados emitente = PrimeiraLinha(
            m_conexao, m_transacao, QStringLiteral("select first 1 * from V_EMITENTE where 0 = :ID"), 0);
        const TLinhaDados venda = PrimeiraLinha(
            m_conexao, m_transacao, QStringLiteral("select * from V_NFV where ID_NFVENDA = :ID"), m_id);
        TDadosChaveNFe d;
        d.idNFVenda = m_id;
        d.codigoCidadeEmitente = emitente.texto(QStringLiteral("ID_CIDADE"));
        d.dataEmissao = venda.data(QStringLiteral("DT_EMISSAO"));
        d.cnpjEmitente = emitente.texto(QStringLiteral("CNPJ"));
        d.modelo = m_modelo == TfscModeloDF::moNFCe ? 65 : 55;
        d.serie = venda.texto(QStringLiteral("NF_SERIE")).trimmed().toInt();
        d.numero = venda.inteiro(QStringLiteral("NF_NUMERO"));
        d.tipoEmissao = emissao.isEmpty() ? QStringLiteral("1") : emissao;
        // The stored key is passed along so that it is kept when it still matches these data,
        // instead of changing the identity of an issued document.
        chave = MontaChaveNFe(d, SegredoCodigoNumerico(m_conexao), m_doc.chave);
        // The key goes into the row first because the later updates find the row by ID_NFE, not by
        // the sale.
        if (!atualiza(QStringLiteral("update TB_NFE set ID_NFE = :CHAVE where ID_NFVENDA = :ID"),
                      [&](Query &u) {
                          u.param(QStringLiteral("CHAVE")).setString(chave);
                          u.param(QStringLiteral("ID")).setInteger(m_id);
                      }))
            return;
    }
    m_chave = chave;

    // These stored statuses of an NF-e are treated as final, so no query is sent. An NFC-e goes on
    // to the query whatever its status.
    if (m_modelo == TfscModeloDF::moNFe && (b == QLatin1String("102") || b == QLatin1String("101") ||
                                            b == QLatin1String("151") || denegado(b))) {
        MostraMensagem(denegado(b)                 ? QStringLiteral("Status indicando como denegada")
                       : b == QLatin1String("102") ? QStringLiteral("Status indicando como inutilizada")
                                                   : QStringLiteral("Status indicando como cancelada"),
                       MessageKind::Information);
        return;
    }

    TConfiguracoesNFe &conf = m_nfe.Configuracoes;
    const QString pasta = conf.Arquivos.PathSalvar;
    if (m_doc.recibo.isEmpty()) {
        QFile f(pasta + QLatin1Char('/') + m_doc.numero + m_doc.numero + QStringLiteral("-rec.xml"));
        if (f.exists() && f.open(QIODevice::ReadOnly)) {
            // Line breaks are removed first, so the number comes out as unbroken text. Without the
            // tag the receipt is stored empty.
            const QString recibo = NumeroReciboDoXML(
                QString::fromUtf8(f.readAll()).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')));
            if (!atualiza(QStringLiteral("update TB_NFE set RECIBO = :RECIBO where ID_NFE = :CHAVE"),
                          [&](Query &u) {
                              u.param(QStringLiteral("RECIBO")).setString(recibo);
                              u.param(QStringLiteral("CHAVE")).setString(chave);
                          }))
                return;
        }
    }
    const QString arquivo = pasta + QLatin1Char('/') + chave + QStringLiteral("-nfe.xml");
    const QString antigo = pasta + QStringLiteral("/NFe/") + chave + QStringLiteral("-nfe.xml");
    // Files kept in the NFe sub-folder are copied up to the place the query loads from.
    if (!QFileInfo::exists(arquivo) && QFileInfo::exists(antigo))
        QFile::copy(antigo, arquivo);
    // Tested after the copy: if the copy failed, the query goes by key alone and the steps that
    // need the XML are left out.
    const bool comArquivo = QFileInfo::exists(arquivo);

    QString digestoAssinatura;
    QString digestoProtocolo;
    try {
        if (comArquivo) {
            m_nfe.NotasFiscais.LoadFromFile(arquivo);
            // Both digests are copied before the query, so they are the ones the file held.
            digestoAssinatura = m_nfe.NotasFiscais.Items(0).NFe().Signature.DigestValue;
            digestoProtocolo = m_nfe.NotasFiscais.Items(0).NFe().procNFe.digVal;
            m_nfe.Consultar();
        } else {
            m_nfe.Consultar(chave);
        }
    } catch (const std::exception &e) {
        // A failed query ends here with a message instead of an exception, and the stored status
        // stays as it was. The cause is recognised by the text of the error, in Portuguese or
        // English for the secure channel.
        const QString m = QString::fromUtf8(e.what());
        if (m.contains(QStringLiteral("canais seguros")) || m.contains(QStringLiteral("secure channel")))
            OrientaCanalSeguroNFe(m);
        else if (comArquivo && (m.contains(QStringLiteral("Senha informada está errada")) ||
                                m.contains(QStringLiteral("senha está errada"))))
            MostraMensagem(QStringLiteral("Senha do certificado informada é inválida! Verifique!"),
                           MessageKind::Information);
        else
            MostraMensagem(m, MessageKind::Error);
        return;
    }
    const TNFeConsulta &consulta = m_nfe.WebServices().Consulta;
    if (comArquivo) {
        const NotaFiscal &nota = m_nfe.NotasFiscais.Items(0);
        const QString digesto = consulta.protNFe().digVal;
        if (!digesto.isEmpty() && digesto != digestoAssinatura && digesto != digestoProtocolo &&
            !CNPJCPFValido(nota.NFe().Emit.CNPJCPF)) {
            PerguntaAbreArtigo(
                QStringLiteral("Arquivo XML inválido.\r\rDeseja buscar ajuda acessando o site da "
                               "Morvane Software e Sistemas?"),
                QStringLiteral("Atenção"), EnderecoArtigoSuporte(199));
            return;
        }
    }
    const QString n = QString::number(consulta.cStat);
    // Set before the status is stored, so the caller receives the code even if the update below
    // fails.
    resultado = n;
    if (resposta) {
        *resposta = n + QStringLiteral(" - ") + consulta.XMotivo;
        if (!consulta.Protocolo.isEmpty())
            *resposta += QStringLiteral("\rProtocolo: ") + consulta.Protocolo;
        if (!consulta.DhRecbto.isZero())
            *resposta += QStringLiteral("\rData: ") +
                         consulta.DhRecbto.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    // A stored 100 gives way only to 101 or 151, so an answer such as 217 does not wipe an
    // authorization. Any other stored status takes the new answer.
    if (n == QLatin1String("101") || n == QLatin1String("151") || b != QLatin1String("100")) {
        if (!atualiza(
                QStringLiteral("update TB_NFE set STATUS_DES = :STATUS_DES, PROTOCOLO = :PROTOCOLO, STATUS = "
                               ":STATUS, DATA_HORA = :DATA_HORA where ID_NFE = :CHAVE"),
                [&](Query &u) {
                    // The reason is cut to 150 characters before it is stored.
                    u.param(QStringLiteral("STATUS_DES")).setString(consulta.XMotivo.left(150));
                    u.param(QStringLiteral("PROTOCOLO")).setString(consulta.Protocolo);
                    u.param(QStringLiteral("STATUS")).setString(n);
                    // A zero receipt date is stored as empty text rather than formatted as a date.
                    u.param(QStringLiteral("DATA_HORA"))
                        .setString(consulta.DhRecbto.isZero() ? QString()
                                                              : consulta.DhRecbto.toDateTime().toString(
                                                                    QStringLiteral("dd/MM/yyyy hh:mm:ss")));
                    u.param(QStringLiteral("CHAVE")).setString(chave);
                }))
            return;
    }
    seguimentos(b, n, comArquivo);
}

// Acts on changes, not on states: from "" to 100 is an authorization, from 100 to 101 a
// cancellation, and from 100 to 100 nothing. The three flags exclude one another because each
// needs a different answer code.
void TConsultaSituacao::seguimentos(const QString &b, const QString &n, bool carregado)
{
    const bool producao = m_nfe.Configuracoes.WebServices.Ambiente == TfscTipoAmbiente::taProducao;
    const bool autorizou = b != QLatin1String("100") && n == QLatin1String("100");
    const bool cancelou = b == QLatin1String("100") && cancelado(n);
    const bool negou = !denegado(b) && denegado(n);
    // Stock moves in production alone; the flag tells the two directions apart, true for an
    // authorization and false for a cancellation.
    if (producao && (autorizou || cancelou))
        MovimentaEstoqueNFe(m_doc, autorizou, m_transacao);
    // The answer and the stock movement are kept before the routines that commit on their own.
    m_transacao.commit();
    // From here on, a failure can no longer undo the stored status or the stock movement.
    m_transacao.start();

    const TNFeConsulta &consulta = m_nfe.WebServices().Consulta;
    // Item 0 exists only when the XML was loaded from a file, hence the test of `carregado`.
    if (autorizou && carregado)
        EnviaXmlArquivo(m_nfe.NotasFiscais.Items(0).XMLOriginal(), m_chave, m_id, producao);
    // The cancellation sends the event's XML, not the invoice's; the list is tested first because
    // front() on an empty one is undefined.
    if (cancelou && carregado && !consulta.procEventoNFe().empty())
        EnviaXmlArquivo(consulta.procEventoNFe().front().XML, m_chave, m_id, producao);
    // A denial is left out here and handled only by the cancellation below.
    if (m_doc.venda && (cancelou || autorizou))
        AtualizaRegistrosNFe(m_conexao, m_doc, autorizou);
    if (cancelou || negou) {
        // CancelaDocumentoDaNFe receives the connection but not this transaction, so ours is
        // closed first and holds no lock against it.
        m_transacao.commit();
        CancelaDocumentoDaNFe(m_conexao, m_doc);
    }
}

} // namespace

// The outputs are cleared first, so a reused variable cannot pass for an answer. The inner block
// destroys the query object before the messages appear, and no transaction stays open while the
// user reads them.
void ConsultaSituacaoNFe(platform::db::Connection &conexao, const QString &chave, int id, TfscModeloDF modelo,
                         QString &resultado, QString *resposta)
{
    resultado.clear();
    if (resposta)
        resposta->clear();
    // What the query says is shown once its transaction ended.
    shared::TMensagensAdiadas mensagens;
    {
        TConsultaSituacao c(conexao, id, modelo);
        try {
            c.executa(chave, resultado, resposta);
        } catch (...) {
            // An escaping exception still ends the transaction and shows the queued messages
            // before it goes on to the caller.
            c.encerra();
            mensagens.Mostra();
            throw;
        }
        c.encerra();
    }
    mensagens.Mostra();
}

// Takes the text between the first opening and closing nRec tags: "<nRec>123</nRec>" has ">" at 5
// and "</nRec" at 9, so 3 characters from position 6 give "123". Missing or reversed tags give
// empty text.
QString NumeroReciboDoXML(const QString &xml)
{
    // Searching without the ">" also accepts a tag that carries attributes.
    const qsizetype inicio = xml.indexOf(QStringLiteral("<nRec"));
    if (inicio < 0)
        return {};
    const qsizetype maior = xml.indexOf(QLatin1Char('>'), inicio);
    const qsizetype fim = xml.indexOf(QStringLiteral("</nRec"));
    if (maior < 0 || fim < 0 || fim <= maior)
        return {};
    return xml.mid(maior + 1, fim - maior - 1);
}

} // namespace tavil::fiscal
