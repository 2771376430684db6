#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "shared/payments/tef/tef_resp_txt.h"
#include "shared/payments/tef/tef_tipos.h"

// The gestores of the TEF component: the base class with the whole file-exchange protocol (request written to
// a temporary name, flushed and renamed; status awaited EsperaSTS seconds; answer awaited without limit;
// backups of approved answers until they are confirmed; start-up recovery), the file-exchange base and the
// TEF Dial gestor.
namespace tavil::shared::tef {

class TFscTEFD;

class EFscTEFDErro : public EFscTEFErro
{
public:
    using EFscTEFErro::EFscTEFErro;
};
class EFscTEFDECF : public EFscTEFDErro
{
public:
    using EFscTEFDErro::EFscTEFDErro;
};
class EFscTEFDGPNaoResponde : public EFscTEFDErro
{
public:
    using EFscTEFDErro::EFscTEFDErro;
};
class EFscTEFDGPNaoInicializado : public EFscTEFDErro
{
public:
    using EFscTEFDErro::EFscTEFDErro;
};
class EFscTEFDSTSInvalido : public EFscTEFDErro
{
public:
    using EFscTEFDErro::EFscTEFDErro;
};

// A request: each property writes its line into Conteudo.
class TFscTEFDReq
{
public:
    void Clear();
    TFscTEFArquivo Conteudo;

    QString Header() const { return m_header; }
    void SetHeader(const QString &v);
    int ID() const { return m_id; }
    void SetID(int v);
    void SetDocumentoVinculado(const QString &v);
    void SetValorTotal(Currency v);
    void SetMoeda(int v);
    void SetCMC7(const QString &v);
    void SetTipoPessoa(QChar v);
    void SetDocumentoPessoa(const QString &v);
    void SetDataCheque(TDateTime v);
    void SetRede(const QString &v);
    void SetNSU(const QString &v);
    void SetCodigoAutorizacaoTransacao(const QString &v);
    void SetDataHoraTransacaoComprovante(TDateTime v);
    void SetFinalizacao(const QString &v);
    void SetBanco(const QString &v), SetAgencia(const QString &v), SetAgenciaDC(const QString &v),
        SetConta(const QString &v), SetContaDC(const QString &v), SetCheque(const QString &v),
        SetChequeDC(const QString &v);
    void GravaInformacao(int identificacao, int sequencia, const QString &informacao)
    {
        Conteudo.GravaInformacao(identificacao, sequencia, informacao);
    }

private:
    QString m_header;
    int m_id = 0;
};

// The component's pending answers.
class TFscTEFDRespostasPendentes : public TFscTEFRespostas
{
public:
    Currency SaldoAPagar;
    // SaldoAPagar − Σ(ValorTotal − Saque + Desconto) of the answers not yet registered (OrdemPagamento 0).
    Currency SaldoRestante() const;
    TFscTEFDResp *Resposta(int indice) const { return static_cast<TFscTEFDResp *>(Objects(indice)); }
};

// The base gestor. The kinds this system does not drive are instances of it that stay disabled.
class TFscTEFDClass
{
public:
    TFscTEFDClass(TFscTEFD *dono, TFscTEFDTipo tipo, const QString &nome);
    virtual ~TFscTEFDClass();
    TFscTEFDClass(const TFscTEFDClass &) = delete;
    TFscTEFDClass &operator=(const TFscTEFDClass &) = delete;

    QString Name() const { return m_nome; }
    TFscTEFDTipo Tipo() const { return m_tipo; }

    QString ArqLOG;
    bool LogDebug = false;
    bool Habilitado = false;
    bool AutoAtivarGP = true;
    int NumVias() const { return m_numVias; }
    virtual void SetNumVias(int valor) { m_numVias = valor; }
    TFscTEFDReq &Req() { return m_req; }
    TFscTEFDResp &Resp() { return *m_resp; }
    bool AguardandoResposta() const { return m_aguardando; }
    bool Inicializado() const { return m_inicializado; }
    void SetInicializado(bool valor);
    // Backups of approved answers (on by default).
    bool SalvarArquivoBackup = true;

    // File exchange (empty for the gestores that are not file-exchange ones); the setters trim.
    QString ArqTemp() const { return m_arqTemp; }
    void SetArqTemp(const QString &v) { m_arqTemp = v.trimmed(); }
    QString ArqReq() const { return m_arqReq; }
    void SetArqReq(const QString &v) { m_arqReq = v.trimmed(); }
    QString ArqSTS() const { return m_arqSTS; }
    void SetArqSTS(const QString &v) { m_arqSTS = v.trimmed(); }
    QString ArqResp() const { return m_arqResp; }
    void SetArqResp(const QString &v) { m_arqResp = v.trimmed(); }
    QString GPExeName() const { return m_gpExeName; }
    void SetGPExeName(const QString &v) { m_gpExeName = v.trimmed(); }
    int EsperaSTS = 7;
    virtual bool EhTXT() const { return false; }
    // The gestor's class, as its messages name it.
    virtual QString NomeClasse() const { return QStringLiteral("TFscTEFDClass"); }

    virtual void Inicializar();
    virtual void DesInicializar();
    virtual void AtivarGP();
    virtual void VerificaAtivo();
    virtual void VerificarTransacoesPendentesClass(bool aVerificarCupom);
    virtual void CancelarTransacoesPendentesClass();
    virtual void ConfirmarTransacoesAnteriores();
    virtual void ATV();
    virtual bool ADM();
    virtual bool CRT(Currency valor, const QString &indiceFPG_ECF, const QString &documentoVinculado,
                     int moeda);
    virtual bool CDP(const QString &entidadeCliente, QString &resposta);
    virtual bool CHQ(Currency valor, const QString &indiceFPG_ECF, const QString &documentoVinculado,
                     const QString &cmc7, QChar tipoPessoa, const QString &documentoPessoa,
                     TDateTime dataCheque, const QString &banco, const QString &agencia,
                     const QString &agenciaDC, const QString &conta, const QString &contaDC,
                     const QString &cheque, const QString &chequeDC, const QString &compensacao);
    void NCN();
    virtual void NCN(const QString &rede, const QString &nsu, const QString &finalizacao, Currency valor,
                     const QString &documentoVinculado);
    void CNF();
    virtual void CNF(const QString &rede, const QString &nsu, const QString &finalizacao,
                     const QString &documentoVinculado);
    bool CNC();
    virtual bool CNC(const QString &rede, const QString &nsu, TDateTime dataHoraTransacao, Currency valor,
                     const QString &codigoAutorizacaoTransacao);
    virtual bool PRE(Currency valor, const QString &documentoVinculado, int moeda);
    virtual void ExibirMensagemPinPad(const QString &msgPinPad);

    // Appends a log line (card numbers masked); `traduz` writes control characters readably.
    void GravaLog(const QString &texto, bool traduz = false);
    std::unique_ptr<TFscTEFDResp> CriarResposta(TFscTEFDTipo tipo) const;
    void VerificaInicializado() const;
    // The backup files of this gestor in PathBackup, in name order.
    QStringList ArquivosBackup() const;
    // How many times a start-up tries a leftover backup whose handling fails.
    static constexpr int kTentativasBackup = 3;

protected:
    virtual void IniciarRequisicao(const QString &header, int id = 0);
    virtual void ComplementarRequisicao() {}
    virtual void FinalizarRequisicao();
    virtual bool ConferirResposta();
    virtual void LerRespostaRequisicao();
    // Throws (and logs) when the answer just read is refused (`TFscTEFResp::Recusa`), dropping it.
    void RecusaRespostaInvalida();
    virtual void FinalizarResposta(bool apagarArqResp);
    virtual void CopiarResposta(QString &arqBackup);
    virtual void ProcessarResposta();
    virtual bool ProcessarRespostaPagamento(const QString &indiceFPG_ECF, Currency valor);
    virtual void ExigirRequisicaoIniciada();
    virtual void ImprimirRelatorio();
    // The answer as a pending one, its receipt printed and the confirmation event run; the pending list is
    // emptied afterwards, also on error.
    void ImprimirRespostaPendente();
    // The fiscal printer's state, "O" when it cannot be read.
    QChar EstadoECFOuOutro() const;
    virtual void ConfirmarBackupsPendentes();
    virtual void ValidarValorTransacao(Currency valor);
    virtual bool EhTransacaoPagamento(const QString &header) const;
    // Runs ADM-like steps: complement, finish, read, process, end.
    bool ExecutaTransacaoComResposta();
    void Espera(const QString &arquivo, int segundosLimite);

    TFscTEFD *m_dono;
    QString m_arqTemp, m_arqReq, m_arqSTS, m_arqResp, m_gpExeName;
    TFscTEFDTipo m_tipo;
    QString m_nome;
    TFscTEFDReq m_req;
    std::unique_ptr<TFscTEFDResp> m_resp;
    int m_idSeq = 0;
    int m_numVias = 2;
    bool m_inicializado = false;
    bool m_aguardando = false;
};

// The file-exchange gestor base: its answers are TFscTEFDRespTXT.
class TFscTEFDClassTXT : public TFscTEFDClass
{
public:
    TFscTEFDClassTXT(TFscTEFD *dono, TFscTEFDTipo tipo, const QString &nome);
    bool EhTXT() const override { return true; }
    QString NomeClasse() const override { return QStringLiteral("TFscTEFDClassTXT"); }
};

// TEF Dial. Its exchange folders come from the station settings (see docs/tef.md); the defaults are the
// client's own folder names.
class TFscTEFDDial : public TFscTEFDClassTXT
{
public:
    explicit TFscTEFDDial(TFscTEFD *dono);
    QString NomeClasse() const override { return QStringLiteral("TFscTEFDDial"); }
};

// Card number runs (13 to 19 digits) of a text masked as the first six, "…" and the last four.
QString MascaraCartoes(const QString &texto);

// The fields whose values never reach a log: the receipts' lines (029, 711, 713, 715; the library's 121
// and 122) and the card holder's name and the card's expiry (300; the library's 1002 and 1003).
bool CampoOcultoNoLog(int identificacao);
// A field's value for a log: its length only.
QString TamanhoParaLog(const QString &valor);
// The lines of an exchange file for a log: the hidden fields by their length only.
QString ConteudoParaLog(const TFscTEFArquivo &conteudo);

} // namespace tavil::shared::tef
