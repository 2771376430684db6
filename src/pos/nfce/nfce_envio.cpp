// The NFC-e at the authority: the send of one recorded sale, the answer kept in TB_NFE, what follows an
// authorisation, the offline contingency's sign-and-link, and the guidance of a failed send.
#include <QDir>
#include <QFile>

#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/issuing/chave_nfe.h"
#include "fiscal/issuing/desfecho_nfe.h"
#include "fiscal/nfe/nota_fiscal.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "fiscal/webservices/nfe_autorizacao.h"
#include "fiscal/webservices/nfe_status_servico.h"
#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ini/ini_file.h"
#include "pos/nfce/nfce.h"
#include "pos/nfce/nfce_envio_impl.h"
#include "pos/sale_data/grava_documento_venda.h"
#include "pos/sale_data/grava_resposta_nfce.h"
#include "pos/sale_data/le_documento_venda.h"
#include "pos/sale_data/le_venda.h"
#include "pos/station/cfe_dados.h"
#include "pos/station/emitente.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/em_uso_outra_estacao.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/after_transaction.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/parameters/trava_estoque_produtos.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::pos {

using platform::db::Query;
using platform::db::Transaction;

namespace {

const QString kFalhaContingencia =
    QStringLiteral("Não foi possível gravar as informações de contingência. Tente reenviar a nota fiscal.");
const QString kFalhaRetorno =
    QStringLiteral("Não foi possível gravar o retorno. Utilize a opção de consulta de NFC-e.");

// "<product> - <description>" of the sale's item numbered `item`; empty when there is none.
QString produtoDoItem(Transaction &t, int idNFVenda, int item)
{
    try {
        const std::optional<TDadosVendaPdv> venda = LeVenda(t, idNFVenda);
        if (!venda)
            return {};
        for (const TItemVendaPdv &i : venda->itens)
            if (i.numero == item && i.fiscal.idItem != 0)
                return QString::number(i.idIdentificador) + QStringLiteral(" - ") + i.fiscal.produto;
        return {};
    } catch (const std::exception &) {
        return {};
    }
}

// The use of the NFC-e of layout 4.00 (feature 117), recorded once, for every authorised NFC-e.
void registraUsoLayout4(platform::db::Connection &c, Transaction &t)
{
    if (shared::LeParametro(c, QStringLiteral("NFCE_VERSAO")) != QLatin1String("4.00"))
        return;
    Query u(c, QStringLiteral("select count(*) from TB_USO_RECURSO where ID_RECURSO = 117"), &t);
    u.open();
    if (u.field(0).asInteger() == 0)
        shared::RegistraUsoRecurso(0, 117);
}

// After an authorisation: in production the stock, then the feature record, under one savepoint. The
// authorisation stands whatever follows: a failure takes both back, keeps the stored answer, marks the stock
// owed to the query of the document and says so.
void concluiAutorizacao(int iIDNFVenda, Transaction &t, bool producao)
{
    platform::db::Connection &c = t.connection();
    const QString ponto = QStringLiteral("AUTORIZADA_NFCE");
    t.setSavepoint(ponto);
    try {
        if (producao)
            MovimentaEstoqueNFCe(iIDNFVenda, true, t);
        registraUsoLayout4(c, t);
        t.releaseSavepoint(ponto);
    } catch (const std::exception &e) {
        t.rollbackToSavepoint(ponto);
        if (!producao) {
            shared::EnviaRelatorioErro(QStringLiteral("NFC-e %1 autorizada: ").arg(iIDNFVenda) +
                                           QString::fromUtf8(e.what()),
                                       QStringLiteral("ERRO"), &c);
            return;
        }
        MarcaEstoquePendenteNFCe(t, iIDNFVenda, true);
        shared::MostraMensagem(
            QStringLiteral("A NFC-e foi autorizada pela SEFAZ, mas não foi possível movimentar o estoque da "
                           "venda.\rUtilize a consulta da NFC-e para atualizar a situação."),
            platform::MessageKind::Information);
    }
}

} // namespace

void RegistrosPafNFCe(platform::db::Connection &c, int idNFVenda, bool notaContingencia)
{
    if (TEmitente::UF != QLatin1String("SC"))
        return;
    bool registrada = false;
    try {
        Query q(c, QStringLiteral("select count(*) from TB_J1_PAF where ID_NFVENDA = :ID"));
        q.param(QStringLiteral("ID")).setInteger(idNFVenda);
        q.open();
        registrada = q.field(0).asInteger() > 0;
    } catch (const std::exception &e) {
        shared::EnviaRelatorioErro(QStringLiteral("Registros fiscais do documento %1: ").arg(idNFVenda) +
                                       QString::fromUtf8(e.what()),
                                   QStringLiteral("ERRO"), &c);
        return;
    }
    if (registrada && !notaContingencia)
        return;
    fiscal::TDocumentoNFe doc;
    doc.id = idNFVenda;
    doc.modelo = QStringLiteral("65");
    fiscal::AtualizaRegistrosNFe(c, doc, !notaContingencia);
}

bool ProducaoNFCe(fiscal::TFscNFe &nfe)
{
    return nfe.Configuracoes.WebServices.Ambiente == fiscal::TfscTipoAmbiente::taProducao;
}

QString TextoDataHoraNFCe(const platform::TDateTime &d)
{
    return d.isZero() ? QString() : d.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

void MovimentaEstoqueNFCe(int idNFVenda, bool autorizacao, Transaction &t)
{
    const bool pendente = EstoquePendenteNFCe(t, idNFVenda);
    // The stock of an authorisation that never moved it has nothing to give back.
    if (autorizacao || !pendente) {
        fiscal::TDocumentoNFe doc;
        doc.id = idNFVenda;
        doc.venda = true;
        // A failed stock write is raised, so the caller undoes the unit and takes its own road.
        fiscal::MovimentaEstoqueNFe(doc, autorizacao, t, true);
    }
    if (pendente)
        MarcaEstoquePendenteNFCe(t, idNFVenda, false);
}

QString FalhaIntegradorCE(const QString &mensagem)
{
    const bool nfce = platform::IniFile(TCFeDados::sArquivoIniEmpresa)
                          .ReadString(QStringLiteral("CAIXA"), QStringLiteral("TIPOCFE"),
                                      QStringLiteral("NFCE")) == QLatin1String("NFCE");
    if (nfce && TEmitente::UF == QLatin1String("CE") && mensagem != TextoSemRespostaIntegrador() &&
        mensagem.contains(QLatin1String("ERROINTERNM")))
        return QStringLiteral("Erro ao executar o processo. Favor verifique o arquivo de log em ") +
               QDir(platform::programFolder()).filePath(QStringLiteral("LogMFE.txt"));
    return {};
}

namespace {
// A Yes to an intermediary question: the document is built and sent again, once the lock is let go.
struct TReenviaIntermediador
{
};
// An intermediary question left for after the send's own transaction has ended.
struct TPerguntaIntermediador
{
    int status = 0;
};

// The intermediary question of a 434 or 435 refusal; a Yes stores the answer for the next sends.
bool PerguntaIntermediador(platform::db::Connection &c, int status)
{
    const QString ajuda =
        QStringLiteral("\r\nEm caso de dúvida acesse ") + fiscal::EnderecoArtigoSuporte(1547);
    const QString pergunta =
        status == 434 ? QStringLiteral("Conforme Nota Técnica 2020.006 - v.1.00 é necessário enviar os dados "
                                       "do intermediador ou agenciador da operação comercial, confirma o "
                                       "envio dos dados?")
                      : QStringLiteral("Deseja não enviar os dados do intermediador ao emitir o documento?");
    if (shared::CaixaMensagem(pergunta + ajuda, QStringLiteral("NFe"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return false;
    shared::GravaParametro(c, QStringLiteral("NFCE_DADOS_INTERMEDIADOR"),
                           status == 434 ? QStringLiteral("S") : QStringLiteral("N"),
                           QStringLiteral("Enviar dados do intermediador/marketplace na NFCe"), 0, true);
    return true;
}
} // namespace

bool TNFCe::EnviarNFCe(int iIDNFVenda)
{
    // What the send says is kept and shown once its transaction has ended; an intermediary question is
    // asked then, and a Yes sends again in a new transaction.
    for (;;) {
        int pergunta = 0;
        {
            shared::TMensagensAdiadas mensagens;
            Transaction t(*m_connection, shared::OpcoesTransacaoGravacao());
            m_perguntaAposTransacao = true;
            const auto encerra = [&](bool gravado) {
                m_perguntaAposTransacao = false;
                if (t.isActive()) {
                    if (gravado)
                        t.commit();
                    else
                        t.rollback();
                }
                // Ended: another station may take the document now.
                m_trava.reset();
                mensagens.Mostra(!gravado);
            };
            try {
                const bool r = EnviarNFCeUmaVez(iIDNFVenda, t);
                encerra(true);
                return r;
            } catch (const TPerguntaIntermediador &p) {
                encerra(bRetornoGravado);
                pergunta = p.status;
            } catch (...) {
                encerra(bRetornoGravado);
                throw;
            }
        }
        if (!PerguntaIntermediador(*m_connection, pergunta))
            throw EGeracaoNFCe(sErro);
    }
}

bool TNFCe::EnviarNFCe(int iIDNFVenda, Transaction &t)
{
    for (;;) {
        try {
            return EnviarNFCeUmaVez(iIDNFVenda, t);
        } catch (const TReenviaIntermediador &) {
        }
    }
}

bool TNFCe::EnviarNFCeUmaVez(int iIDNFVenda, Transaction &t)
{
    platform::db::Connection &c = *m_connection;
    bRetornoGravado = false;
    m_trava.reset();
    m_trava = std::make_unique<fiscal::TTravaEmissaoNFe>(c, iIDNFVenda);
    if (!m_trava->obtida()) {
        m_trava.reset();
        throw EGeracaoNFCe(fiscal::MensagemEmissaoEmAndamento());
    }
    const QString anterior = LinhaNFCeVenda(t, iIDNFVenda).status.trimmed();
    // Another station's send already brought the document to an end.
    if (anterior == QLatin1String("100"))
        return true;
    if (StatusFinalNFCe(anterior))
        throw EGeracaoNFCe(QStringLiteral("A NFC-e desta venda já tem o status %1 na SEFAZ: não é enviada "
                                          "novamente.")
                               .arg(anterior));

    fiscal::TFscNFe nfe;
    int statusResposta = 0;
    try {
        ConfiguraFscNFe(nfe);
        if (AoConfigurar)
            AoConfigurar(nfe);
        const bool producao = ProducaoNFCe(nfe);
        // With "no negative stock", the products' turns are taken before the check and held until the stock
        // has moved or the sale was refused: two tills selling the last unit check one after the other. The
        // products' own rows are not held through the authority's answer, so their saves go on meanwhile. A
        // document of the offline contingency moves no stock now, and takes none.
        if (producao && iIDConting == 0 &&
            shared::LeParametro(c, QStringLiteral("VENDAS_ESTOQUE_NEGATIVO")) == QLatin1String("N"))
            shared::TravaEstoqueDaVenda(t, iIDNFVenda);
        nfe.NotasFiscais.Clear();
        GerarNFCe(iIDNFVenda, nfe, false);
        if (AoGerarDocumento)
            AoGerarDocumento();
        fiscal::NotaFiscal &nota = nfe.NotasFiscais.Items(0);

        if (iIDConting != 0) {
            nota.Assinar();
            nota.Validar();
            const QString chave = shared::ApenasNumeros(nota.NumID());
            if (!nota.GravarXML(chave + QStringLiteral("-nfe.xml"), nfe.Configuracoes.Arquivos.PathNFe))
                throw EGeracaoNFCe(kFalhaContingencia);
            try {
                GravaVinculoContingencia(t, iIDNFVenda, iIDConting);
                GravaChaveNFCe(t, iIDNFVenda, chave);
            } catch (const std::exception &) {
                throw EGeracaoNFCe(kFalhaContingencia);
            }
            if (chave != QString::number(iIDNFVenda)) {
                const QString velho =
                    LocalizaArquivoNFCe(CaminhoArquivoNFCe(sCaminhoXMLs, QString::number(iIDNFVenda)));
                if (!velho.isEmpty())
                    QFile::remove(velho);
            }
            // The registers read the link and the key, so they are written once those are committed.
            platform::db::Connection *conexao = &c;
            const int id = iIDNFVenda;
            shared::AposTransacao([conexao, id] { RegistrosPafNFCe(*conexao, id, false); });
            return true;
        }

        if (!bNotaContingencia) {
            // Kept before it leaves, so that a lost answer leaves the very document the authority may hold;
            // a resend after a lost answer keeps the first one (the query compares it with the authority's).
            // Signing saves the new document over it, so the first one's bytes are put back. The document
            // has its key once its XML is built.
            nota.GerarXML();
            const QString nome = shared::ApenasNumeros(nota.NumID()) + QStringLiteral("-nfe.xml");
            const QString anterior =
                LocalizaArquivoNFCe(nfe.Configuracoes.Arquivos.PathNFe + QLatin1Char('/') + nome);
            QByteArray primeiro;
            if (!anterior.isEmpty()) {
                QFile f(anterior);
                if (!f.open(QIODevice::ReadOnly))
                    throw EGeracaoNFCe(QStringLiteral("Não foi possível ler o arquivo ") + anterior);
                primeiro = f.readAll();
            }
            nota.Assinar();
            nota.Validar();
            if (anterior.isEmpty()) {
                nota.GravarXML(nome, nfe.Configuracoes.Arquivos.PathNFe);
            } else {
                QFile f(anterior);
                if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                    f.write(primeiro) != primeiro.size())
                    throw EGeracaoNFCe(QStringLiteral("Não foi possível gravar o arquivo ") + anterior);
            }
        }
        // A document of an ended contingency goes as it was signed at issue.
        QString erroEnvio;
        try {
            nfe.WebServices().Envia(sNumLote, true, false);
        } catch (const std::exception &e) {
            erroEnvio = QString::fromUtf8(e.what());
        }
        const fiscal::TNFeRecepcao &envio = nfe.WebServices().Enviar;
        TRespostaNFCe r;
        if (envio.TemRetornoSincrono()) {
            const fiscal::TProcDFe &p = envio.NFeRetornoSincrono().protNFe;
            r = {p.cStat, p.xMotivo, p.nProt, p.chDFe, p.dhRecbto};
        }
        statusResposta = r.cStat != 0 ? r.cStat : envio.cStat;
        if (!r.xMotivo.isEmpty()) {
            sStatusRetorno = r.cStat == 150 ? QStringLiteral("100") : QString::number(r.cStat);
            GravaRetornoEnvioNFCe(t, iIDNFVenda, r, sStatusRetorno, dEmissao, hEmissao);
            bRetornoGravado = true;
        }
        // The same document again (an earlier send's answer lost): the authority holds it. Its situation is
        // taken by the query, which records the protocol and what follows an authorisation.
        const QString chave = shared::ApenasNumeros(nota.NFe().infNFe.ID);
        bool autorizadaAntes = false;
        if (r.cStat == 204) {
            ConsultaNFCeTravada(chave, iIDNFVenda, t);
            autorizadaAntes = LinhaNFCeVenda(t, iIDNFVenda).status.trimmed() == QLatin1String("100");
        }
        if (r.cStat != 100 && r.cStat != 150 && !autorizadaAntes)
            throw fiscal::EFscNFeException(!erroEnvio.isEmpty() ? erroEnvio : envio.xMotivo);

        if (autorizadaAntes) {
            // The query moved the stock and sent the authority's document on; the feature use is the
            // authorisation's as on any other.
            sStatusRetorno = QStringLiteral("100");
            try {
                registraUsoLayout4(c, t);
            } catch (const std::exception &e) {
                shared::EnviaRelatorioErro(QStringLiteral("NFC-e %1 autorizada: ").arg(iIDNFVenda) +
                                               QString::fromUtf8(e.what()),
                                           QStringLiteral("ERRO"), &c);
            }
        } else {
            concluiAutorizacao(iIDNFVenda, t, producao);
            fiscal::EnviaXmlArquivo(nota.XMLAssinado(), chave, iIDNFVenda, producao, QStringLiteral("65"));
        }
        RegistrosPafNFCe(c, iIDNFVenda, bNotaContingencia);
        nfe.NotasFiscais.Clear();
        return true;
    } catch (const shared::EEmUsoOutraEstacao &e) {
        sErro = e.mensagem();
        throw EGeracaoNFCe(sErro);
    } catch (const std::exception &e) {
        return TrataFalhaEnvioNFCe(iIDNFVenda, t, nfe, QString::fromUtf8(e.what()), statusResposta);
    }
}

bool TNFCe::TrataFalhaEnvioNFCe(int iIDNFVenda, Transaction &t, fiscal::TFscNFe &nfe, const QString &mensagem,
                                int status)
{
    sErro = mensagem;
    if (status == 434 || status == 435) {
        if (m_perguntaAposTransacao)
            throw TPerguntaIntermediador{status};
        if (PerguntaIntermediador(*m_connection, status))
            throw TReenviaIntermediador{};
    } else {
        sErro += DicasErroNFCe(mensagem, [&](int item) {
            sNum_item = QString::number(item);
            return produtoDoItem(t, iIDNFVenda, item);
        });
    }

    if (mensagem.contains(QLatin1String("BC ICMS difere do somatorio dos itens"), Qt::CaseInsensitive)) {
        // Asked once the send's transaction has ended.
        const QString artigo = fiscal::EnderecoArtigoSuporte(1390);
        const QString texto = sErro +
                              QStringLiteral("\r\rConfira a tributação dos produtos adicionados. \r"
                                             "Veja como conferir no artigo ") +
                              artigo + QStringLiteral("\rAcessar artigo?");
        shared::AposTransacao([texto, artigo] {
            if (shared::CaixaMensagem(texto, QStringLiteral("NFe"),
                                      platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes)
                shared::AbreURL(artigo, false);
        });
        return false;
    }
    if (FalhaDeConexaoNFCe(mensagem)) {
        nfe.WebServices().StatusServico.Executar();
        if (nfe.WebServices().StatusServico.cStat != 107) {
            const QString erro = sErro;
            shared::AposTransacao(
                [erro] { fiscal::MostraJanelaInformacoes(TextoIndisponibilidadeNFCe(), erro); });
        }
        return false;
    }
    const QString integrador = FalhaIntegradorCE(mensagem);
    throw EGeracaoNFCe(integrador.isEmpty() ? sErro : integrador);
}

QString EnderecoMonitorSefazNFCe()
{
    return shared::LeConfiguracaoInstalacao(QStringLiteral("SUPORTE_NFE"), QStringLiteral("MONITOR_SEFAZ"));
}

bool FalhaDeConexaoNFCe(const QString &mensagem)
{
    // "12031" is the connection reset of the Windows transport; here the transport names a reset in words.
    return mensagem.contains(QLatin1String("erro interno: 0"), Qt::CaseInsensitive) ||
           mensagem.contains(QLatin1String("erro interno: 12031"), Qt::CaseInsensitive) ||
           mensagem.contains(QStringLiteral("A conexão com o servidor foi redefinida"), Qt::CaseInsensitive);
}

QString TextoIndisponibilidadeNFCe()
{
    return QStringLiteral("Atenção verifique a disponibilidade dos servidores da Sefaz através dos links "
                          "abaixo:\r\n") +
           fiscal::EnderecoDisponibilidadeSefaz() +
           (EnderecoMonitorSefazNFCe().isEmpty() ? QString()
                                                 : QStringLiteral("\r\n") + EnderecoMonitorSefazNFCe()) +
           QStringLiteral(
               "\r\nCaso seu estado estiver indisponível tente novamente emitir a NFCe em 30 minutos."
               "\r\n\r\nEm caso de dúvidas acesse os artigos nos links abaixo:\r\n") +
           fiscal::EnderecoArtigoSuporte(175) + QStringLiteral("\r\n") + fiscal::EnderecoArtigoSuporte(1276);
}

void GravaRetornoEnvioNFCe(Transaction &t, int idNFVenda, const TRespostaNFCe &r, const QString &status,
                           const QDate &emissao, const QTime &hora)
{
    try {
        // A final status stays: only an authorisation replaces what is not final.
        GravaRespostaEnvioNFCe(t, idNFVenda,
                               TRespostaEnvioNFCe{TextoDataHoraNFCe(r.dhRecbto),
                                                  shared::ApenasNumeros(r.chave), r.xMotivo, r.nProt, emissao,
                                                  hora, status});
    } catch (const std::exception &) {
        throw EGeracaoNFCe(kFalhaRetorno);
    }
}

QString TNFCe::ConsultarServidorNFCe()
{
    fiscal::TFscNFe nfe;
    try {
        VerificaCertificadoNFCe(*m_connection, TCFeDados::sNumCertificado.trimmed());
        ConfiguraFscNFe(nfe);
        if (AoConfigurar)
            AoConfigurar(nfe);
        fiscal::TNFeStatusServico &s = nfe.WebServices().StatusServico;
        s.Executar();
        return QString::number(s.cStat) + QStringLiteral(" - ") + s.xMotivo;
    } catch (const std::exception &e) {
        const QString integrador = FalhaIntegradorCE(QString::fromUtf8(e.what()));
        if (!integrador.isEmpty())
            throw EGeracaoNFCe(integrador);
        throw;
    }
}

void VerificaCertificadoNFCe(platform::db::Connection &c, const QString &numeroCertificado)
{
    if (shared::LeParametro(c, QStringLiteral("NFCE-CERT-REPOSITORIO")) == QLatin1String("0") &&
        numeroCertificado.trimmed().isEmpty() &&
        shared::LeParametro(c, QStringLiteral("NFCE-CERT-CAMINHO")).trimmed().isEmpty())
        throw EGeracaoNFCe(
            QStringLiteral("Certificado digital não configurado. Informe o certificado digital "
                           "nas configurações da NFCe e tente novamente."));
}

} // namespace tavil::pos
