"""kova.KovaError: an error that stops kova's run of a station."""


class KovaError(ValueError):
    """An error that stops kova's run of a station, with where it struck.

    number   kova's error number (int): 11
    message  its fixed message: 'Division by zero'
    line     the weather file's line where the failing record begins, or None
    record   the failing record's number from 1, or None
    field    the record field (Sta, CalDate, Hr, DOY, Rs, T, U, Td) or header
             item (name, latitude, ...) it came from; for compute_arrays the
             argument (rs, t, u, td, doy, hour, latitude, longitude,
             elevation, utc_offset); None when not known
    text     that field's text as read; for compute_arrays the value as
             given; None when not known
    station  compute_arrays: the station's index from 0, else None
    hour     compute_arrays: the hour's index from 0 (None for a site value)
    result   what the call had computed before the error: compute() its
             result dict, run() its summary row; None for compute_arrays
    """

    def __init__(self, number, message, *, line=None, record=None, field=None, text=None, station=None,
                 hour=None, result=None):
        super().__init__(number, message)
        self.number = number
        self.message = message
        self.line = line
        self.record = record
        self.field = field
        self.text = text
        self.station = station
        self.hour = hour
        self.result = result

    def __str__(self):
        places = []
        if self.station is not None:
            places.append(f"station {self.station}")
        if self.hour is not None:
            places.append(f"hour {self.hour}")
        if self.line is not None:
            places.append(f"line {self.line}")
        if self.record is not None:
            places.append(f"record {self.record}")
        if self.field is not None:
            places.append(self.field if self.text is None else f"{self.field} {self.text!r}")
        where = f" ({', '.join(places)})" if places else ""
        return f"error {self.number}: {self.message}{where}"

    def __reduce__(self):
        # Keyword attributes survive pickling (Dask sends errors between processes).
        return (type(self), (self.number, self.message), self.__dict__)
